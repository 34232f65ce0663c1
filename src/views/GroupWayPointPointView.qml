pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// One shared point; `screen` is the GroupWayPointPointView.
Item {
    id: page
    objectName: "GroupWayPointPointView"
    required property GroupWayPointPointView screen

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

    // The busy indicator, then the update and delete menu of the point's
    // creator and the group's administrator.
    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            BusyIndicator {
                objectName: "busy"
                visible: page.screen.calls.busy
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            ToolButton {
                id: adminMenu
                objectName: "adminMenu"
                visible: page.screen.adminMenu
                enabled: !page.screen.calls.keys.includes("change")
                text: "\u22ee"
                font.pixelSize: 20
                onClicked: menu.open()

                // The app's own Menu type is the main menu's: a plain pop-up here.
                Popup {
                    id: menu
                    objectName: "adminMenuItems"
                    x: adminMenu.width - width
                    y: adminMenu.height
                    padding: 4
                    Column {
                        spacing: 2
                        ItemDelegate {
                            objectName: "updateItem"
                            width: 200
                            text: LocaleManager.texts["GROUPUPDATEVIEW_UPDATE_STR"]
                            onClicked: {
                                menu.close()
                                page.screen.update()
                            }
                        }
                        ItemDelegate {
                            objectName: "deleteItem"
                            width: 200
                            text: LocaleManager.texts["SETTING_DELETE"]
                            onClicked: {
                                menu.close()
                                page.screen.deletePoint()
                            }
                        }
                    }
                }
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
        contentHeight: form.height + 32
        clip: true

        // A light card keeps the inputs readable over the background.
        Rectangle {
            id: form
            objectName: "form"
            x: (page.width - width) / 2
            y: 16
            width: Math.min(page.width - 24, 560)
            height: fields.implicitHeight + 32
            radius: 6
            color: "#f4ffffff"

            ColumnLayout {
                id: fields
                anchors.fill: parent
                anchors.margins: 16
                spacing: 8

                GridLayout {
                    columns: 2
                    columnSpacing: 12
                    Layout.fillWidth: true

                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_NAME"] }
                    TextField {
                        objectName: "nome"
                        Layout.fillWidth: true
                        text: page.screen.nome
                        color: page.screen.nomeRed ? "red" : palette.text
                        onTextEdited: page.screen.nome = text
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LATITUDE"] }
                    TextField {
                        objectName: "latitude"
                        Layout.fillWidth: true
                        text: page.screen.latitude
                        color: page.screen.latitudeRed ? "red" : palette.text
                        onTextEdited: page.screen.latitude = text
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LONGITUDE"] }
                    TextField {
                        objectName: "longitude"
                        Layout.fillWidth: true
                        text: page.screen.longitude
                        color: page.screen.longitudeRed ? "red" : palette.text
                        onTextEdited: page.screen.longitude = text
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_NOTE"] }
                    TextField {
                        objectName: "note"
                        Layout.fillWidth: true
                        text: page.screen.note
                        onTextEdited: page.screen.note = text
                    }
                }

                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 12
                    Button {
                        objectName: "importButton"
                        text: LocaleManager.texts["GROUPWPPOINT_IMPORT_P"]
                        onClicked: page.screen.importPoint()
                    }
                    Button {
                        objectName: "navigateButton"
                        text: LocaleManager.texts["GROUPWPPOINT_NAVIGATE"]
                        highlighted: true
                        onClicked: page.screen.navigate()
                    }
                }
            }
        }
    }

    Alert {
        objectName: "panel"
        logic: page.screen.panel
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        z: 10
    }
}
