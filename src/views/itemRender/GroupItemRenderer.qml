import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of the groups home: the group's avatar, its name and its type;
// no selection highlight of its own.
Item {
    id: row
    property QtObject record
    // Bubbles up to the list with the row's record.
    signal itemClick(QtObject record)

    readonly property GroupItemLogic logic: GroupItemLogic { record: row.record }
    implicitHeight: 72

    MouseArea {
        anchors.fill: parent
        onClicked: row.itemClick(row.record)
    }

    Item {
        anchors.fill: parent
        anchors.margins: 3
        SvgPicture {
            id: rowStart
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowStart.svg"
        }
        SvgPicture {
            anchors { left: rowStart.right; right: rowEnd.left; top: parent.top; bottom: parent.bottom }
            source: "qrc:/Corvale/resources/images/rowMiddle.svg"
        }
        SvgPicture {
            id: rowEnd
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowEnd.svg"
        }
    }

    DecodedPicture {
        id: imageU
        objectName: "imageU"
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: parent.height - 16
        height: width
        side: row.logic.avatarSide
        imageString: row.logic.avatar
    }

    Label {
        id: groupName
        objectName: "groupName"
        anchors { left: imageU.right; leftMargin: 10; right: parent.right; rightMargin: 16; top: parent.top; topMargin: 12 }
        text: row.logic.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 17
        font.bold: true
    }
    Label {
        objectName: "typeGroup"
        visible: text !== ""
        anchors { left: groupName.left; right: groupName.right; top: groupName.bottom; topMargin: 2 }
        text: row.logic.typeGroup
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#d8e8f2"
        font.pixelSize: 14
    }
}
