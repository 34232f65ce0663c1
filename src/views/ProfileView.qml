pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The account form in its three modes; `screen` is the ProfileView. The
// password inputs are always masked and keep nothing on the clipboard.
Item {
    id: page
    objectName: "ProfileView"
    required property ProfileView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    // Masked from the first character on, with no suggestions kept by the keyboard.
    component PasswordField: TextField {
        echoMode: TextInput.Password
        passwordMaskDelay: 0
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhHiddenText
        color: page.textColour
    }

    readonly property bool loginMode: page.screen.mode === "login"
    readonly property color textColour: "#202020"

    // Bound to the calls' notifications through `busy`.
    function running(key: string): bool {
        return page.screen.calls.busy && page.screen.calls.pending(key)
    }

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.backButton()
        }
    }

    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            BusyIndicator {
                objectName: "loading"
                visible: page.screen.loading
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            ToolButton {
                objectName: "statelog"
                text: page.screen.statelogLabel
                enabled: !page.screen.socialPending && !page.running("facebook")
                onClicked: page.screen.statelog()
            }
        }
    }

    SvgPicture {
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, form.height + 32)
        clip: true

        // A light card keeps the inputs readable over the background.
        Rectangle {
            id: form
            objectName: "form"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            height: fields.implicitHeight + 32
            radius: 6
            color: "#f4ffffff"

            ToolButton {
                objectName: "helpYouTube"
                anchors { top: parent.top; right: parent.right; margins: 4 }
                icon.source: "qrc:/Corvale/resources/images/help.svg"
                icon.color: "transparent"
                onClicked: page.screen.helpYouTube()
            }

            ColumnLayout {
                id: fields
                anchors.fill: parent
                anchors.margins: 16
                anchors.rightMargin: 48
                spacing: 8

                Label { text: LocaleManager.texts["PROFILEVIEW_MAIL"] }
                TextField {
                    objectName: "email"
                    Layout.fillWidth: true
                    text: page.screen.email
                    color: page.screen.emailRed ? "red" : page.textColour
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onTextEdited: page.screen.email = text
                    onPressed: page.screen.fieldTapped()
                    onActiveFocusChanged: if (!activeFocus) page.screen.emailFocusLost()
                }

                ColumnLayout {
                    objectName: "oldPassword"
                    visible: page.screen.mode === "change"
                    Layout.fillWidth: true
                    Label { text: LocaleManager.texts["PROFILEVIEW_OLDPASS"] }
                    PasswordField {
                        objectName: "passwordOld"
                        Layout.fillWidth: true
                        text: page.screen.passwordOld
                        onTextEdited: page.screen.passwordOld = text
                        onPressed: page.screen.fieldTapped()
                    }
                }

                Label { text: "Password" }
                PasswordField {
                    objectName: "password1"
                    Layout.fillWidth: true
                    text: page.screen.password1
                    color: page.screen.passwordsRed ? "red" : page.textColour
                    onTextEdited: page.screen.password1 = text
                    onPressed: page.screen.fieldTapped()
                }

                ColumnLayout {
                    objectName: "rePassForm"
                    visible: page.screen.rePassFormVisible
                    Layout.fillWidth: true
                    Label { text: LocaleManager.texts["PROFILEVIEW_REPASS"] }
                    PasswordField {
                        objectName: "password2"
                        Layout.fillWidth: true
                        text: page.screen.password2
                        color: page.screen.passwordsRed ? "red" : page.textColour
                        onTextEdited: page.screen.password2 = text
                        onPressed: page.screen.fieldTapped()
                    }
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Button {
                        objectName: "loginB"
                        visible: page.loginMode
                        enabled: !page.running("loginB")
                        text: "Login"
                        highlighted: true
                        onClicked: page.screen.loginB()
                    }
                    Button {
                        objectName: "createB"
                        visible: page.loginMode
                        text: LocaleManager.texts["PROFILEVIEW_CREATE_ACCOUNT"]
                        onClicked: page.screen.createB()
                    }
                    Button {
                        objectName: "changeB"
                        visible: page.loginMode
                        text: LocaleManager.texts["PROFILEVIEW_CHANGE_PASSWORD"]
                        onClicked: page.screen.changeB()
                    }
                    Button {
                        objectName: "lostPB"
                        visible: page.loginMode
                        enabled: !page.running("lostPB")
                        text: LocaleManager.texts["PROFILEVIEW_LOST"]
                        onClicked: page.screen.lostPB()
                    }
                    Button {
                        objectName: "deleteB"
                        visible: page.loginMode
                        enabled: !page.running("deleteB")
                        text: LocaleManager.texts["PROFILEVIEW_DELETE_ACCOUNT"]
                        onClicked: page.screen.deleteB()
                    }
                    Button {
                        objectName: "saveB"
                        visible: page.screen.mode === "create"
                        enabled: !page.running("saveB")
                        text: LocaleManager.texts["PROFILEVIEW_CREATE_ACCOUNT"]
                        highlighted: true
                        onClicked: page.screen.saveB()
                    }
                    Button {
                        objectName: "saveBChange"
                        visible: page.screen.mode === "change"
                        enabled: !page.running("saveBChange")
                        text: LocaleManager.texts["PROFILEVIEW_CHANGE_PASSWORD"]
                        highlighted: true
                        onClicked: page.screen.saveBChange()
                    }
                    Button {
                        objectName: "clearB"
                        visible: !page.loginMode
                        text: LocaleManager.texts["BACK"]
                        onClicked: page.screen.clearB()
                    }
                }

                Button {
                    objectName: "facebook"
                    Layout.fillWidth: true
                    enabled: !page.screen.socialPending && !page.running("facebook")
                    text: "Facebook"
                    palette.button: "#3b5998"
                    palette.buttonText: "white"
                    onClicked: page.screen.facebook()
                }
            }
        }
    }

    // Asks before the account is deleted; taps beside its buttons do nothing.
    Item {
        id: alert
        objectName: "alert"
        visible: page.screen.alert.visible
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        z: 10
        SvgPicture {
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/Alert_Frame.svg"
        }
        MouseArea { anchors.fill: parent }
        Label {
            id: alertTitle
            objectName: "alertTitle"
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.alert.Title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.bold: true
            font.pixelSize: 18
            color: "white"
        }
        Label {
            objectName: "textMessage"
            anchors { top: alertTitle.bottom; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.alert.Message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 15
        }
        RowLayout {
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 12 }
            spacing: 16
            Button {
                objectName: "confirmDelete"
                text: LocaleManager.texts["PROFILEVIEW_YES"]
                highlighted: true
                onClicked: page.screen.confirmDelete()
            }
            Button {
                objectName: "cancelDelete"
                text: LocaleManager.texts["PROFILEVIEW_NO"]
                onClicked: page.screen.cancelDelete()
            }
        }
    }

    Alert {
        objectName: "alert2"
        logic: page.screen.alert2
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 180
        z: 11
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: form; width: page.width - 24 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: form; width: Math.min(page.width - 48, 560) }
        }
    ]
}
