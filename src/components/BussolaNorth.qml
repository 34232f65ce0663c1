import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The navigation screen's north rose and heading label; it takes no taps.
Item {
    id: root
    property BussolaNorthLogic logic: BussolaNorthLogic {}
    implicitWidth: 90
    implicitHeight: 110

    RoseTurn {
        logic: root.logic
        rose: bussola
    }

    Item {
        id: grpBussola
        objectName: "grpBussola"
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
        width: 80
        height: 80
        SvgPicture {
            id: bussola
            objectName: "bussola"
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            scale: root.logic.roseScale
            source: "qrc:/Corvale/resources/images/bussola.svg"
        }
    }
    Label {
        id: myDirection
        objectName: "myDirection"
        anchors { top: grpBussola.bottom; topMargin: 8 * root.logic.roseScale; horizontalCenter: parent.horizontalCenter }
        text: root.logic.myDirection
        color: "white"
        style: Text.Outline
        styleColor: "#0a2e4a"
        font.pixelSize: 16
        font.bold: true
    }
}
