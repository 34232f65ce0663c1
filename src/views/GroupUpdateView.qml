pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The group modification form; `screen` is the GroupUpdateView. Portrait
// puts the account's groups above the form, landscape beside it.
Item {
    id: page
    objectName: "GroupUpdateView"
    required property GroupUpdateView screen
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

    ListView {
        id: listGroup
        objectName: "listGroup"
        clip: true
        spacing: 2
        model: page.screen.listGroup
        delegate: GroupItemRenderer {
            objectName: "groupRow"
            required record
            width: ListView.view.width
            height: 64
            opacity: record === page.screen.groupSelect ? 1 : 0.8
            onItemClick: tapped => page.screen.itemClick(tapped)
        }
    }

    Flickable {
        id: formArea
        contentHeight: card.height + 24
        clip: true

        // A light card keeps the inputs readable over the background.
        Rectangle {
            id: card
            objectName: "form"
            x: 8
            y: 8
            width: formArea.width - 16
            height: layout.implicitHeight + 32
            radius: 6
            color: "#f4ffffff"

            ColumnLayout {
                id: layout
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12

                GridLayout {
                    columns: 2
                    columnSpacing: 12
                    Layout.fillWidth: true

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

                FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_AVATAR"] }
                PicturePicker {
                    objectName: "avatar"
                    block: page.screen.picture
                    rotateAsButton: true
                    pictureSide: 150
                }

                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 8
                    Button {
                        objectName: "deleteButton"
                        text: LocaleManager.texts["SETTING_DELETE"]
                        enabled: !page.screen.deleting
                        onClicked: page.screen.del()
                    }
                    Button {
                        objectName: "saveButton"
                        text: LocaleManager.texts["GROUPUPDATEVIEW_UPDATE_STR"]
                        highlighted: true
                        enabled: !page.screen.saving
                        onClicked: page.screen.save()
                    }
                }
            }
        }
    }

    Alert {
        objectName: "alert2"
        logic: page.screen.alert2
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 220
        z: 9
        RowLayout {
            anchors { bottom: parent.bottom; right: parent.right; margins: 16 }
            spacing: 8
            Button {
                objectName: "cancelDelete"
                text: LocaleManager.texts["PROFILEVIEW_NO"]
                onClicked: page.screen.cancelDelete()
            }
            Button {
                objectName: "confirmDelete"
                text: LocaleManager.texts["PROFILEVIEW_YES"]
                highlighted: true
                enabled: !page.screen.deleting
                onClicked: page.screen.persistDelete()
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
            PropertyChanges { target: listGroup; x: 4; y: 4; width: page.width - 8; height: Math.round(page.height * 0.3) }
            PropertyChanges { target: formArea; x: 0; y: listGroup.height + 8; width: page.width; height: page.height - listGroup.height - 8 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: listGroup; x: 4; y: 4; width: Math.round(page.width * 0.36); height: page.height - 8 }
            PropertyChanges { target: formArea; x: listGroup.width + 8; y: 0; width: page.width - listGroup.width - 8; height: page.height }
        }
    ]
}
