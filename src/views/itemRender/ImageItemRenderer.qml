import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of a picture list: the thumbnail, the uploader's nickname and the
// description over the row's background; a tap anywhere sends the row's
// record up to the list.
Item {
    id: row
    property QtObject record
    signal itemClick(QtObject record)

    readonly property ImageItemLogic logic: ImageItemLogic { record: row.record }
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

    DecodedPicture {
        id: imageU
        objectName: "imageU"
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 44
        height: 44
        side: 35
        imageString: row.logic.avatar
    }

    Label {
        id: nick
        objectName: "nick"
        anchors { left: imageU.right; leftMargin: 10; right: parent.right; rightMargin: 16; top: parent.top; topMargin: 10 }
        text: row.logic.nick
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 17
        font.bold: true
    }
    Label {
        objectName: "desc"
        anchors { left: nick.left; right: parent.right; rightMargin: 16; top: nick.bottom; topMargin: 2 }
        text: row.logic.desc
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#d8e8f2"
        font.pixelSize: 14
    }
}
