import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One of the own waypoints offered for copying into a shared point: its name,
// its distance and its sync mark; the store's placeholder shows as an empty row.
Item {
    id: row
    property QtObject record
    signal itemClick(QtObject record)

    readonly property PointItemLogic logic: PointItemLogic { record: row.record }
    implicitHeight: 56

    MouseArea {
        anchors.fill: parent
        onClicked: row.itemClick(row.record)
    }
    Item {
        visible: !row.logic.placeholder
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
        id: sync
        objectName: "sync"
        visible: !row.logic.placeholder && row.logic.synced
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 26
        height: 26
        source: "qrc:/Corvale/resources/images/synced.svg"
    }
    SvgPicture {
        objectName: "syncRed"
        visible: !row.logic.placeholder && !row.logic.synced
        anchors.fill: sync
        source: "qrc:/Corvale/resources/images/notSynced.svg"
    }
    Label {
        id: pointName
        objectName: "pointName"
        visible: !row.logic.placeholder
        anchors { left: sync.right; leftMargin: 10; right: parent.right; rightMargin: 14; top: parent.top; topMargin: 8 }
        text: row.logic.descrizione
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 16
        font.bold: true
    }
    Label {
        objectName: "pointDistance"
        visible: !row.logic.placeholder
        anchors { left: pointName.left; right: pointName.right; top: pointName.bottom; topMargin: 2 }
        text: row.logic.distanza
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#d8e8f2"
        font.pixelSize: 13
    }
}
