import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of the sync list: an upload row's picture, or a set's description
// and the time it was stored, as the row's logic decides from its record.
Item {
    id: row
    property QtObject record
    signal itemClick(QtObject record)

    readonly property SyncItemLogic logic: SyncItemLogic { record: row.record }
    implicitHeight: 64

    MouseArea {
        anchors.fill: parent
        onClicked: row.itemClick(row.record)
    }

    Item {
        anchors.fill: parent
        anchors.margins: 3
        SvgPicture {
            id: sfondo1
            objectName: "sfondo1"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowStart.svg"
        }
        SvgPicture {
            objectName: "sfondo2"
            anchors { left: sfondo1.right; right: sfondo3.left; top: parent.top; bottom: parent.bottom }
            source: "qrc:/Corvale/resources/images/rowMiddle.svg"
        }
        SvgPicture {
            id: sfondo3
            objectName: "sfondo3"
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowEnd.svg"
        }
    }

    // The waypoint upload: the sync mark beside a waypoint.
    Row {
        objectName: "addWaypoints"
        visible: row.logic.uploadWaypoints
        anchors.centerIn: parent
        spacing: 8
        SvgPicture {
            width: 40
            height: 40
            source: "qrc:/Corvale/resources/images/sync.svg"
        }
        SvgPicture {
            width: 40
            height: 40
            source: "qrc:/Corvale/resources/images/waypointMarker.svg"
        }
    }
    // The route upload: the sync mark beside a route.
    Row {
        objectName: "addRoutes"
        visible: row.logic.uploadRoutes
        anchors.centerIn: parent
        spacing: 8
        SvgPicture {
            width: 40
            height: 40
            source: "qrc:/Corvale/resources/images/sync.svg"
        }
        SvgPicture {
            width: 40
            height: 40
            source: "qrc:/Corvale/resources/images/newRoute.svg"
        }
    }

    Label {
        id: descrizione
        objectName: "descrizione"
        visible: !row.logic.uploadWaypoints && !row.logic.uploadRoutes
        anchors { left: parent.left; leftMargin: 24; right: parent.right; rightMargin: 24; top: parent.top; topMargin: 10 }
        text: row.logic.descrizione
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 17
        font.bold: true
    }
    Label {
        objectName: "dins"
        visible: descrizione.visible
        anchors { left: descrizione.left; right: descrizione.right; top: descrizione.bottom; topMargin: 2 }
        text: row.logic.dins
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#d8e8f2"
        font.pixelSize: 14
    }
}
