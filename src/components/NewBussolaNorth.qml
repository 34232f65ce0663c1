import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The chart screen's rose: blue while the map is centred on the own
// position, red otherwise; a tap asks the screen to centre it there.
Item {
    id: root
    property NewBussolaNorthLogic logic: NewBussolaNorthLogic {}
    // The heading label's text; a screen may give its own form of the heading.
    property string directionText: root.logic.myDirection
    implicitWidth: 90
    implicitHeight: 110

    RoseTurn {
        logic: root.logic
        rose: bussola
    }

    SvgPicture {
        id: bgBlue
        objectName: "bgBlue"
        anchors.fill: grpBussola
        scale: root.logic.backgroundScale
        visible: root.logic.blue
        source: "qrc:/Corvale/resources/images/bussolaBlue.svg"
    }
    SvgPicture {
        id: bgRed
        objectName: "bgRed"
        anchors.fill: grpBussola
        scale: root.logic.backgroundScale
        visible: !root.logic.blue
        source: "qrc:/Corvale/resources/images/bussolaRed.svg"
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
            anchors.fill: parent
            scale: root.logic.roseScale
            source: "qrc:/Corvale/resources/images/bussola.svg"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.logic.tap()
        }
    }
    Label {
        id: myDirection
        objectName: "myDirection"
        anchors { top: grpBussola.bottom; topMargin: 8 * root.logic.roseScale; horizontalCenter: parent.horizontalCenter }
        text: root.directionText
        color: "white"
        style: Text.Outline
        styleColor: "#0a2e4a"
        font.pixelSize: 16
        font.bold: true
    }
}
