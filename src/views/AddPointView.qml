pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The position form; `screen` is the AddPointView. Both orientations show
// the same controls; landscape gives the form more width.
Item {
    id: page
    objectName: "AddPointView"
    required property AddPointView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.back()
        }
    }

    // Enter in an input moves on as the screen says.
    function focusAfter(input: string) {
        const next = { latitude: latitude, longitude: longitude, note: note, updateBtn: updateBtn }[page.screen.nextFocus(input)];
        if (next)
            next.forceActiveFocus();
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
                        id: nome
                        objectName: "nome"
                        Layout.fillWidth: true
                        text: page.screen.nome
                        color: page.screen.nomeRed ? "red" : palette.text
                        onTextEdited: page.screen.nome = text
                        onAccepted: page.focusAfter(objectName)
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LATITUDE"] }
                    TextField {
                        id: latitude
                        objectName: "latitude"
                        Layout.fillWidth: true
                        text: page.screen.latitude
                        color: page.screen.latitudeRed ? "red" : palette.text
                        onTextEdited: page.screen.latitude = text
                        onAccepted: page.focusAfter(objectName)
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LONGITUDE"] }
                    TextField {
                        id: longitude
                        objectName: "longitude"
                        Layout.fillWidth: true
                        text: page.screen.longitude
                        color: page.screen.longitudeRed ? "red" : palette.text
                        onTextEdited: page.screen.longitude = text
                        onAccepted: page.focusAfter(objectName)
                    }
                    Label { text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_NOTE"] }
                    TextField {
                        id: note
                        objectName: "note"
                        Layout.fillWidth: true
                        text: page.screen.note
                        onTextEdited: page.screen.note = text
                        onAccepted: page.focusAfter(objectName)
                    }
                }

                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 12
                    Button {
                        id: updateBtn
                        objectName: "updateBtn"
                        text: LocaleManager.texts["ADDPOINTVIEW_LOCAL"]
                        onClicked: page.screen.updateBtn()
                    }
                    Button {
                        objectName: "saveButton"
                        text: LocaleManager.texts["ADDPOINTVIEW_SAVE"]
                        highlighted: true
                        onClicked: page.screen.save()
                    }
                }
            }
        }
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
