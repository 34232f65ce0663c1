import QtQuick
import Corvale 1.0

// The chart screen's way back to the main menu.
Item {
    id: root
    property Navigator navigator
    readonly property MenuLogic logic: MenuLogic { navigator: root.navigator }
    implicitWidth: 56
    implicitHeight: 56

    Image {
        id: bg
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/bottonemenu.svg"
        sourceSize: Qt.size(width, height)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.logic.bgClicked()
    }
}
