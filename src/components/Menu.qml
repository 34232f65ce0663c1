import QtQuick
import Corvale 1.0

// The chart screen's way back to the main menu.
Item {
    id: root
    property Screen navigator
    readonly property MenuLogic logic: MenuLogic { navigator: root.navigator }
    implicitWidth: 56
    implicitHeight: 56

    SvgPicture {
        id: bg
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/bottonemenu.svg"
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.logic.bgClicked()
    }
}
