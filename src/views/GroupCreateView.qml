pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The group creation form; `screen` is the GroupCreateView. Portrait stacks
// the texts above the avatar; landscape puts the avatar beside them.
Item {
    id: page
    objectName: "GroupCreateView"
    required property GroupCreateView screen
    readonly property GroupForm form: page.screen.form
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        RowLayout {
            spacing: 0
            BackButton {
                onClicked: page.screen.back()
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
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    component FormLabel: Label {
        Layout.alignment: Qt.AlignVCenter
        textFormat: Text.PlainText
    }
    component PasswordInput: TextField {
        Layout.fillWidth: true
        echoMode: TextInput.Password
        passwordCharacter: "\u2022"
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        color: page.form.passwordRed ? "red" : palette.text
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
            height: layout.implicitHeight + 32
            radius: 6
            color: "#f4ffffff"

            GridLayout {
                id: layout
                anchors.fill: parent
                anchors.margins: 16
                columns: page.screen.portrait ? 1 : 2
                columnSpacing: 24
                rowSpacing: 12

                GridLayout {
                    columns: 2
                    columnSpacing: 12
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop

                    FormLabel { text: LocaleManager.texts["GROUPWPCATEGORY_NAME"] }
                    TextField {
                        objectName: "nome"
                        Layout.fillWidth: true
                        text: page.form.nome
                        onTextEdited: page.form.nome = text
                    }
                    FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_DESC"] }
                    TextField {
                        objectName: "description"
                        Layout.fillWidth: true
                        text: page.form.description
                        onTextEdited: page.form.description = text
                    }
                    FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_CITY"] }
                    TextField {
                        objectName: "city"
                        Layout.fillWidth: true
                        text: page.form.city
                        onTextEdited: page.form.city = text
                    }
                    FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_STATE"] }
                    TextField {
                        objectName: "state"
                        Layout.fillWidth: true
                        text: page.form.state
                        onTextEdited: page.form.state = text
                    }
                    FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_TYPE"] }
                    FormLabel {
                        objectName: "TypeGroupL"
                        text: page.form.typeGroupL
                        font.bold: true
                    }
                    // The type words are fixed texts in every language.
                    RowLayout {
                        Layout.columnSpan: 2
                        spacing: 8
                        Button {
                            objectName: "btnPublic"
                            text: "Public"
                            highlighted: page.form.typeGroupN === 1
                            onClicked: page.form.setTypeGroup(1)
                        }
                        Button {
                            objectName: "btnPassword"
                            text: "Password"
                            highlighted: page.form.typeGroupN === 2
                            onClicked: page.form.setTypeGroup(2)
                        }
                        Button {
                            objectName: "btnInvite"
                            text: "Invite"
                            highlighted: page.form.typeGroupN === 3
                            onClicked: page.form.setTypeGroup(3)
                        }
                    }
                    FormLabel {
                        objectName: "passwordForm1"
                        visible: page.form.passwordRows
                        text: LocaleManager.texts["GROUPUPDATEVIEW_PASSWORD"]
                    }
                    PasswordInput {
                        objectName: "password1"
                        visible: page.form.passwordRows
                        text: page.form.password1
                        onTextEdited: page.form.password1 = text
                    }
                    FormLabel {
                        objectName: "passwordForm2"
                        visible: page.form.passwordRows
                        text: LocaleManager.texts["GROUPUPDATEVIEW_REPASSWORD"]
                    }
                    PasswordInput {
                        objectName: "password2"
                        visible: page.form.passwordRows
                        text: page.form.password2
                        onTextEdited: page.form.password2 = text
                    }
                }

                ColumnLayout {
                    spacing: 8
                    Layout.alignment: Qt.AlignTop | Qt.AlignHCenter

                    FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_AVATAR"] }
                    PicturePicker {
                        objectName: "avatar"
                        block: page.screen.picture
                        rotateAsButton: true
                        pictureSide: 158
                    }
                }

                Button {
                    objectName: "saveButton"
                    Layout.alignment: Qt.AlignRight
                    Layout.columnSpan: layout.columns
                    text: LocaleManager.texts["GROUPWPCATEGORY_SAVE"]
                    highlighted: true
                    enabled: !page.screen.saving
                    onClicked: page.screen.save()
                }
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
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: form; width: page.width - 24 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: form; width: Math.min(page.width - 48, 760) }
        }
    ]
}
