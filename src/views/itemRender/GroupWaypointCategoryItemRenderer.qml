import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of a group's waypoint categories: its avatar and its name.
Item {
    id: row
    property QtObject record
    signal itemClick(QtObject record)

    readonly property GroupWaypointCategoryItemLogic logic: GroupWaypointCategoryItemLogic { record: row.record }
    implicitHeight: 56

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
    DecodedPicture {
        id: avatar
        objectName: "avatar"
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: 35
        height: 35
        imageString: row.logic.avatar
        side: 35
    }
    Label {
        objectName: "categoryName"
        anchors { left: avatar.right; leftMargin: 12; right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        text: row.logic.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 17
        color: "white"
    }
}
