import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of the harbour list: name, distance and region over the row's
// background; a tap anywhere sends the row's record up to the list.
Item {
    id: row
    property QtObject record
    signal itemClick(QtObject record)

    readonly property PortWayPointItemLogic logic: PortWayPointItemLogic { record: row.record }
    implicitHeight: 64

    MouseArea {
        anchors.fill: parent
        onClicked: row.itemClick(row.record)
    }

    Item {
        id: background
        anchors.fill: parent
        anchors.margins: 3
        SvgPicture {
            id: sfondo1
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowStart.svg"
        }
        SvgPicture {
            anchors { left: sfondo1.right; right: sfondo3.left; top: parent.top; bottom: parent.bottom }
            source: "qrc:/Corvale/resources/images/rowMiddle.svg"
        }
        SvgPicture {
            id: sfondo3
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowEnd.svg"
        }
    }

    SvgPicture {
        id: icon
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 28
        height: 28
        source: "qrc:/Corvale/resources/images/port.svg"
    }

    Label {
        id: descrizione
        objectName: "descrizione"
        anchors { left: icon.right; leftMargin: 10; right: distanza.left; rightMargin: 8; top: parent.top; topMargin: 10 }
        text: row.logic.descrizione
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 17
        font.bold: true
    }
    Label {
        id: stato
        objectName: "stato"
        anchors { left: descrizione.left; right: parent.right; rightMargin: 16; top: descrizione.bottom; topMargin: 2 }
        text: row.logic.stato
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#d8e8f2"
        font.pixelSize: 14
    }
    Label {
        id: distanza
        objectName: "distanza"
        anchors { right: parent.right; rightMargin: 16; baseline: descrizione.baseline }
        text: row.logic.distanza
        textFormat: Text.PlainText
        color: "#d8e8f2"
        font.pixelSize: 14
    }
}
