import QtQuick
import Corvale 1.0

// A screen layout reading a misspelt property of its screen: only the typed
// `screen` lets the lint name it.
Item {
    required property MenuView screen
    property string title: screen.titel
}
