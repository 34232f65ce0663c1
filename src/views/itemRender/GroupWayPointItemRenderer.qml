import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of a category's shared points: the add row, or a point with its
// distance and sync mark.
Item {
    id: row
    property QtObject record
    signal itemClick(QtObject record)

    readonly property GroupWayPointItemLogic logic: GroupWayPointItemLogic { record: row.record }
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
        objectName: "addPicture"
        visible: row.logic.placeholder
        anchors.centerIn: parent
        height: parent.height - 14
        width: height
        source: "qrc:/Corvale/resources/images/add.svg"
    }
    SvgPicture {
        id: sync
        objectName: "sync"
        visible: row.logic.synced
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 28
        height: 28
        source: "qrc:/Corvale/resources/images/synced.svg"
    }
    Label {
        id: pointName
        objectName: "pointName"
        visible: !row.logic.placeholder
        anchors { left: sync.right; leftMargin: 10; right: parent.right; rightMargin: 14; top: parent.top; topMargin: 10 }
        text: row.logic.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 17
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
        font.pixelSize: 14
    }
}
