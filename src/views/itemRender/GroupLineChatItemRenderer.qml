import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One chat line, as wide as its list: the sender's avatar, nickname and the
// line's time above the text; no selection highlight.
Item {
    id: row
    property QtObject record
    readonly property GroupLineChatItemLogic logic: GroupLineChatItemLogic { record: row.record }
    implicitHeight: Math.max(imageU.height, lineText.y + lineText.implicitHeight) + 10

    DecodedPicture {
        id: imageU
        objectName: "imageU"
        anchors { left: parent.left; leftMargin: 4; top: parent.top; topMargin: 5 }
        width: 50
        height: 50
        imageString: row.logic.avatar
        side: row.logic.avatarSide
    }
    Label {
        id: nickname
        objectName: "nickname"
        anchors { left: imageU.right; leftMargin: 8; right: time.left; rightMargin: 8; top: parent.top; topMargin: 5 }
        text: row.logic.nickname
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 15
        font.bold: true
    }
    Label {
        id: time
        objectName: "time"
        anchors { right: parent.right; rightMargin: 8; baseline: nickname.baseline }
        text: row.logic.time
        textFormat: Text.PlainText
        color: "#d8e8f2"
        font.pixelSize: 12
    }
    // The text area: read-only, so a plain wrapped label that lets the list flick.
    Label {
        id: lineText
        objectName: "lineText"
        anchors { left: nickname.left; right: parent.right; rightMargin: 8; top: nickname.bottom; topMargin: 2 }
        text: row.logic.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "white"
        font.pixelSize: 15
    }
}
