pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// One harbour's name, position and note, with navigate and save; `screen` is
// the PortPointView.
Item {
    id: page
    objectName: "PortPointView"
    required property PortPointView screen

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

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Rectangle {
        id: form
        objectName: "form"
        color: "#f4ffffff"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: Math.min(page.width - 24, 560)
        height: page.height - 24
        radius: 4

        Flickable {
            anchors.fill: parent
            contentHeight: fields.implicitHeight + 24
            clip: true

            ColumnLayout {
                id: fields
                x: 12
                y: 12
                width: form.width - 24
                spacing: 8

                GridLayout {
                    columns: 2
                    columnSpacing: 12
                    rowSpacing: 4
                    Layout.fillWidth: true

                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_NAME"] }
                    TextField {
                        id: nome
                        objectName: "nome"
                        Layout.fillWidth: true
                        text: page.screen.nome
                        color: page.screen.nomeRed ? "red" : palette.text
                        onTextEdited: page.screen.nome = text
                        onAccepted: latitude.forceActiveFocus()
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LATITUDE"] }
                    TextField {
                        id: latitude
                        objectName: "latitude"
                        Layout.fillWidth: true
                        text: page.screen.latitude
                        color: page.screen.latitudeRed ? "red" : palette.text
                        inputMethodHints: Qt.ImhNoPredictiveText
                        onTextEdited: page.screen.latitude = text
                        onAccepted: longitude.forceActiveFocus()
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LONGITUDE"] }
                    TextField {
                        id: longitude
                        objectName: "longitude"
                        Layout.fillWidth: true
                        text: page.screen.longitude
                        color: page.screen.longitudeRed ? "red" : palette.text
                        inputMethodHints: Qt.ImhNoPredictiveText
                        onTextEdited: page.screen.longitude = text
                        onAccepted: note.forceActiveFocus()
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_NOTE"] }
                    TextField {
                        id: note
                        objectName: "note"
                        Layout.fillWidth: true
                        text: page.screen.note
                        onTextEdited: page.screen.note = text
                    }
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Button {
                        objectName: "navigateButton"
                        enabled: page.screen.hasHarbour
                        text: LocaleManager.texts["GROUPWPPOINT_NAVIGATE"]
                        icon.source: "qrc:/Corvale/resources/images/navigate.svg"
                        icon.color: "transparent"
                        highlighted: true
                        onClicked: page.screen.navigate()
                    }
                    Button {
                        objectName: "saveButton"
                        enabled: page.screen.hasHarbour
                        text: LocaleManager.texts["GROUPWPPOINT_IMPORT_P"]
                        icon.source: "qrc:/Corvale/resources/images/add.svg"
                        icon.color: "transparent"
                        onClicked: page.screen.saveWaypoint()
                    }
                }
            }
        }
    }

    Alert {
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 180
        z: 10
        ToolButton {
            objectName: "closeAlert"
            anchors { top: parent.top; right: parent.right }
            text: "\u2715"
            onClicked: page.screen.alert.tap()
        }
    }
}
