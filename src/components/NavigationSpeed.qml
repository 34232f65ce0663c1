import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The speed box: the own speed in the unit of the settings.
Item {
    id: root
    property NavigationSpeedLogic logic: NavigationSpeedLogic {}
    implicitWidth: 96
    implicitHeight: 72

    SvgPicture {
        id: bg
        objectName: "speedBackground"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/speedBox.svg"
    }
    Label {
        id: caption
        objectName: "speedCaption"
        anchors { top: parent.top; topMargin: 4; horizontalCenter: parent.horizontalCenter }
        text: LocaleManager.texts["MAPVIEW_SPEED"]
        color: "#cfe3f1"
        font.pixelSize: 11
    }
    Label {
        id: speedNumber
        objectName: "speedNumber"
        anchors { top: caption.bottom; horizontalCenter: parent.horizontalCenter }
        text: root.logic.speed
        color: "white"
        font.pixelSize: 28
        font.bold: true
    }
    Label {
        id: speedUnit
        objectName: "speedUnit"
        anchors { top: speedNumber.bottom; topMargin: -4; horizontalCenter: parent.horizontalCenter }
        text: root.logic.unit
        color: "#cfe3f1"
        font.pixelSize: 11
    }
}
