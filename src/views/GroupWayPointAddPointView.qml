pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// Adds a shared point; `screen` is the GroupWayPointAddPointView. Portrait
// adds the converter and the own waypoints under the form.
Item {
    id: page
    objectName: "GroupWayPointAddPointView"
    required property GroupWayPointAddPointView screen
    readonly property bool portrait: page.screen.portrait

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
            objectName: "busy"
            visible: page.screen.calls.busy
            running: visible
            implicitWidth: 36
            implicitHeight: 36
        }
    }

    component ConverterField: TextField {
        Layout.fillWidth: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }

    SvgPicture {
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column
            x: (page.width - width) / 2
            y: 16
            width: Math.min(page.width - 24, 560)
            spacing: 12

            // A light card keeps the inputs readable over the background.
            Rectangle {
                objectName: "form"
                Layout.fillWidth: true
                implicitHeight: fields.implicitHeight + 32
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
                            objectName: "positionButton"
                            text: LocaleManager.texts["ADDPOINTVIEW_LOCAL"]
                            onClicked: page.screen.currentPosition()
                        }
                        Button {
                            objectName: "saveButton"
                            text: LocaleManager.texts["ADDPOINTVIEW_SAVE"]
                            highlighted: true
                            enabled: !page.screen.calls.keys.includes("save")
                            onClicked: page.screen.save()
                        }
                    }
                }
            }

            // Degrees, minutes and seconds to decimal degrees (portrait only).
            Rectangle {
                objectName: "converter"
                visible: page.portrait
                Layout.fillWidth: true
                implicitHeight: converterFields.implicitHeight + 32
                radius: 6
                color: "#f4ffffff"

                ColumnLayout {
                    id: converterFields
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 8
                    Label {
                        text: LocaleManager.texts["ADDPOINTVIEW_COORDINATE"]
                        font.bold: true
                    }
                    GridLayout {
                        columns: 4
                        columnSpacing: 8
                        Layout.fillWidth: true
                        Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LATITUDE"] }
                        ConverterField {
                            objectName: "dlat"
                            text: page.screen.dlat
                            onTextEdited: page.screen.dlat = text
                        }
                        ConverterField {
                            objectName: "mlat"
                            text: page.screen.mlat
                            onTextEdited: page.screen.mlat = text
                        }
                        ConverterField {
                            objectName: "slat"
                            text: page.screen.slat
                            onTextEdited: page.screen.slat = text
                        }
                        Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LONGITUDE"] }
                        ConverterField {
                            objectName: "dlon"
                            text: page.screen.dlon
                            onTextEdited: page.screen.dlon = text
                        }
                        ConverterField {
                            objectName: "mlon"
                            text: page.screen.mlon
                            onTextEdited: page.screen.mlon = text
                        }
                        ConverterField {
                            objectName: "slon"
                            text: page.screen.slon
                            onTextEdited: page.screen.slon = text
                        }
                    }
                    Button {
                        objectName: "convertButton"
                        Layout.alignment: Qt.AlignRight
                        text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_TO"]
                        onClicked: page.screen.convert()
                    }
                }
            }

            // The own waypoints, to copy one into the form (portrait only).
            Label {
                visible: page.portrait
                text: LocaleManager.texts["GROUPWAYPOINTSADDPOINTVIEW_YOUR"]
                color: "white"
                font.bold: true
            }
            Repeater {
                objectName: "waypointList"
                model: page.portrait ? page.screen.waypointList : null
                delegate: GroupPointItemRenderer {
                    required record
                    Layout.fillWidth: true
                    onItemClick: (tapped) => page.screen.itemClick(tapped)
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
