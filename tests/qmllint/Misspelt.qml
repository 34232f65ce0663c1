import QtQuick
import Corvale 1.0

// One misspelt property of a declared type: the layouts' lint must name it.
Item {
    property AlertLogic logic: AlertLogic {}
    property string title: logic.Titel
}
