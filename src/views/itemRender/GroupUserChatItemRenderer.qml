import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One user present in the chat: avatar and nickname; no selection highlight.
Item {
    id: row
    property QtObject record
    readonly property GroupUserChatItemLogic logic: GroupUserChatItemLogic { record: row.record }
    implicitWidth: 160
    implicitHeight: 58

    DecodedPicture {
        id: imageU
        objectName: "imageU"
        anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
        width: 50
        height: 50
        imageString: row.logic.avatar
        side: row.logic.avatarSide
    }
    Label {
        objectName: "nickname"
        anchors { left: imageU.right; leftMargin: 8; right: parent.right; verticalCenter: parent.verticalCenter }
        text: row.logic.nickname
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 15
        font.bold: true
    }
}
