pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The live chat; `screen` is the GroupChatView. Portrait: the users present
// in a strip above the lines. Landscape: the users in a column beside them.
Item {
    id: page
    objectName: "GroupChatView"
    required property GroupChatView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        RowLayout {
            spacing: 0
            BackButton {
                onClicked: page.screen.backButton()
            }
            FastMenu {
                objectName: "baseMenu"
                navigator: page.screen
            }
        }
    }

    // In place of a title: the message input and the send button.
    property Component actionBarContent: Component {
        RowLayout {
            spacing: 4
            BusyIndicator {
                objectName: "loading"
                visible: page.screen.calls.busy
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            TextField {
                id: txtInputChat
                objectName: "txtInputChat"
                visible: page.screen.chatOpen
                text: page.screen.inputText
                Layout.preferredWidth: Math.max(120, Math.min(page.width - 220, 420))
                onTextEdited: page.screen.inputText = text
                onAccepted: page.screen.send()

                Connections {
                    target: page.screen
                    function onInputDone() {
                        txtInputChat.focus = false
                    }
                }
            }
            ToolButton {
                objectName: "btnSend"
                visible: page.screen.chatOpen
                enabled: !page.screen.sending
                text: "\u27a4"
                font.pixelSize: 20
                onClicked: page.screen.send()
            }
        }
    }

    SvgPicture {
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Label {
        id: titleLiveChat
        objectName: "titleLiveChat"
        visible: page.screen.chatOpen
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 8 }
        text: LocaleManager.texts["GROUPBORDVIEW_LIVE"]
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 20
        font.bold: true
    }

    ListView {
        id: userList
        objectName: "userList"
        anchors.top: titleLiveChat.bottom
        anchors.topMargin: 6
        x: 4
        clip: true
        spacing: 4
        model: page.screen.userList
        delegate: GroupUserChatItemRenderer {
            required record
            width: userList.orientation === ListView.Horizontal ? 160 : userList.width
            height: 58
        }
    }

    ListView {
        id: chatList
        objectName: "chatList"
        anchors {
            top: page.screen.portrait ? userList.bottom : titleLiveChat.bottom
            topMargin: 6
            left: page.screen.portrait ? page.left : userList.right
            leftMargin: 4
            bottom: parent.bottom
            bottomMargin: 4
            right: parent.right
            rightMargin: 4
        }
        clip: true
        spacing: 4
        model: page.screen.chatList
        delegate: GroupLineChatItemRenderer {
            required record
            width: chatList.width
        }

        // Rows of unequal heights settle only as they are laid out: a few
        // rounds until no distance to the end remains.
        function scrollToBottom() {
            for (let i = 0; i < 10; ++i) {
                chatList.forceLayout()
                const rest = chatList.contentHeight + chatList.originY - chatList.height - chatList.contentY
                if (rest <= 0)
                    break
                chatList.contentY += rest
            }
        }

        Connections {
            target: page.screen
            function onScrollToBottom() {
                chatList.scrollToBottom()
            }
        }
    }

    Alert {
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        z: 10
        ToolButton {
            objectName: "closeAlert"
            anchors { top: parent.top; right: parent.right }
            text: "\u2715"
            onClicked: page.screen.alert.tap()
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges {
                userList.orientation: ListView.Horizontal
                userList.width: page.width - 8
                userList.height: 58
            }
        },
        State {
            name: "landscape"
            PropertyChanges {
                userList.orientation: ListView.Vertical
                userList.width: 200
                userList.height: page.height - userList.y - 4
            }
        }
    ]
}
