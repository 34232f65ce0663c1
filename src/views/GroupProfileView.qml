pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The group profile form; `screen` is the GroupProfileView. Portrait stacks
// the texts above the avatar; landscape puts the avatar beside them.
Item {
    id: page
    objectName: "GroupProfileView"
    required property GroupProfileView screen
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

                    FormLabel { text: LocaleManager.texts["GROUPIMAGELOADVIEW_NICK"] }
                    TextField {
                        objectName: "nome"
                        Layout.fillWidth: true
                        text: page.screen.nome
                        onTextEdited: page.screen.nome = text
                    }
                    FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_CITY"] }
                    TextField {
                        objectName: "city"
                        Layout.fillWidth: true
                        text: page.screen.city
                        onTextEdited: page.screen.city = text
                    }
                    FormLabel { text: LocaleManager.texts["GROUPCREATEVIEW_STATE"] }
                    TextField {
                        objectName: "state"
                        Layout.fillWidth: true
                        text: page.screen.state
                        onTextEdited: page.screen.state = text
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
                        pictureSide: 120
                    }
                }

                Button {
                    objectName: "saveButton"
                    Layout.alignment: Qt.AlignRight
                    Layout.columnSpan: layout.columns
                    text: LocaleManager.texts["GROUPWPCATEGORY_SAVE"]
                    highlighted: true
                    enabled: !page.screen.calls.keys.includes("save")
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
