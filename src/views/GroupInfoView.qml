pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// One group and its join controls; `screen` is the GroupInfoView. The
// group's data shows once its detail record has come.
Item {
    id: page
    objectName: "GroupInfoView"
    required property GroupInfoView screen
    // The controls whose call runs, untyped so that the list's script methods apply.
    readonly property var pendingKeys: page.screen.calls.keys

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

    property Component actionBarContent: Component {
        BusyIndicator {
            objectName: "loading"
            visible: page.screen.calls.busy
            running: visible
            implicitWidth: 36
            implicitHeight: 36
        }
    }

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Flickable {
        id: content
        objectName: "content"
        anchors.fill: parent
        anchors.margins: 12
        visible: page.screen.detailVisible
        contentHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(content.width, 560)
            x: (content.width - width) / 2
            spacing: 8

            RowLayout {
                spacing: 12
                DecodedPicture {
                    objectName: "image"
                    imageString: page.screen.avatar
                    side: page.screen.pictureSide
                    Layout.preferredWidth: 110
                    Layout.preferredHeight: 110
                }
                Label {
                    objectName: "titolo"
                    text: page.screen.titolo
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 22
                    font.bold: true
                    color: "white"
                    Layout.fillWidth: true
                }
            }

            Label {
                objectName: "descrizionetxt"
                text: LocaleManager.texts["GROUPCREATEVIEW_DESC"]
                textFormat: Text.PlainText
                color: "#c8dcec"
            }
            Label {
                objectName: "descrizione"
                text: page.screen.descrizione
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                Layout.fillWidth: true
            }
            Label {
                objectName: "citytxt"
                text: LocaleManager.texts["GROUPCREATEVIEW_CITY"]
                textFormat: Text.PlainText
                color: "#c8dcec"
            }
            Label {
                objectName: "city"
                text: page.screen.city
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                Layout.fillWidth: true
            }
            Label {
                objectName: "statetxt"
                text: LocaleManager.texts["GROUPCREATEVIEW_STATE"]
                textFormat: Text.PlainText
                color: "#c8dcec"
            }
            Label {
                objectName: "state"
                text: page.screen.state
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                Layout.fillWidth: true
            }

            RowLayout {
                Label {
                    objectName: "favoriteTxt"
                    text: LocaleManager.texts["GROUPINFOVIEW_FAVORITE"]
                    textFormat: Text.PlainText
                    color: "white"
                    Layout.fillWidth: true
                }
                // Its position is the screen's: a tap asks the screen to turn it.
                Switch {
                    objectName: "favorite"
                    checkable: false
                    checked: page.screen.favorite
                    enabled: !page.pendingKeys.includes("favorite")
                    onClicked: page.screen.favoriteClick()
                }
            }

            Label {
                objectName: "passwordtxt"
                visible: page.screen.passwordVisible
                text: LocaleManager.texts["GROUPINFOVIEW_GROUPPASS"]
                textFormat: Text.PlainText
                color: "white"
            }
            TextField {
                id: password
                objectName: "password"
                visible: page.screen.passwordVisible
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                Layout.fillWidth: true
                onAccepted: page.screen.btnPassLoginClick(password.text)
            }
            Button {
                objectName: "btnPassLogin"
                visible: page.screen.passwordVisible
                enabled: !page.pendingKeys.includes("btnPassLogin")
                text: LocaleManager.texts["GROUPINFOVIEW_LOGIN_STR"]
                highlighted: true
                Layout.fillWidth: true
                onClicked: page.screen.btnPassLoginClick(password.text)
            }
            Button {
                objectName: "btnJoin"
                visible: page.screen.joinVisible
                enabled: !page.pendingKeys.includes("btnJoin")
                text: LocaleManager.texts["GROUPINFOVIEW_JOINGROUP"]
                highlighted: true
                Layout.fillWidth: true
                onClicked: page.screen.btnJoinClick()
            }
            Button {
                objectName: "btnRemove"
                visible: page.screen.removeVisible
                enabled: !page.pendingKeys.includes("btnRemove")
                text: LocaleManager.texts["GROUPINFOVIEW_DELETE"]
                Layout.fillWidth: true
                onClicked: page.screen.btnRemoveClick()
            }
        }
    }

    Alert {
        objectName: "alertPanel"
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
}
