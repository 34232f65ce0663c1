import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The back control at the left of the action bar, the same on every screen.
ToolButton {
    objectName: "backButton"
    icon.source: "qrc:/Corvale/resources/images/navBack.svg"
    icon.color: "white"
    Accessible.name: LocaleManager.texts["BACK"]
}
