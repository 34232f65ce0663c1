pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The waypoint editor; `screen` is the AddWaypointView. Portrait: the map
// above the form, with the coordinate fields. Landscape: the map beside a
// form of name and note only.
Item {
    id: page
    objectName: "AddWaypointView"
    required property AddWaypointView screen
    readonly property MapFrameLogic logic: page.screen.frame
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

    // The zoom tools, then the map chooser.
    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            ToolButton {
                id: toolButton
                objectName: "toolCOButton"
                text: "\u00b1"
                font.pixelSize: 20
                Accessible.name: LocaleManager.texts["MAPVIEW_TOOL"]
                onClicked: page.logic.toolCOOpen = !page.logic.toolCOOpen

                MapToolCallout {
                    logic: page.logic
                    x: toolButton.width - width
                    y: toolButton.height
                    ItemDelegate {
                        objectName: "zoomInTool"
                        width: 220
                        text: LocaleManager.texts["MAPVIEW_ZOOM_IN"]
                        onClicked: page.screen.zoomIn()
                    }
                    ItemDelegate {
                        objectName: "zoomOutTool"
                        width: 220
                        text: LocaleManager.texts["MAPVIEW_ZOOM_OUT"]
                        onClicked: page.screen.zoomOut()
                    }
                }
            }
            ToolButton {
                id: mapsButton
                objectName: "mapsCOButton"
                icon.source: "qrc:/Corvale/resources/images/map.svg"
                icon.color: "transparent"
                onClicked: page.logic.mapsCOOpen = !page.logic.mapsCOOpen

                MapTypeCallout {
                    logic: page.logic
                    x: mapsButton.width - width
                    y: mapsButton.height
                }
            }
        }
    }

    // Enter in an input moves on as the screen says.
    function focusAfter(input: string) {
        const next = { latitude: latitude, longitude: longitude, note: note, updateBtn: updateBtn }[page.screen.nextFocus(input)];
        if (next)
            next.forceActiveFocus();
    }

    MapFrame {
        id: mapFrame
        objectName: "mapFrame"
        logic: page.logic
        x: 0
        y: 0

        // Inside the frame, so that its alert (and the alert's close button) lies above them.
        Column {
            id: zoomPanel
            objectName: "zoomPanel"
            anchors { top: parent.top; right: parent.right; margins: 8 }
            spacing: 6
            RoundButton {
                objectName: "ZoomIn"
                text: "+"
                font.pixelSize: 20
                Accessible.name: LocaleManager.texts["MAPVIEW_ZOOM_IN"]
                onClicked: page.screen.zoomIn()
            }
            RoundButton {
                objectName: "ZoomOut"
                text: "\u2212"
                font.pixelSize: 20
                Accessible.name: LocaleManager.texts["MAPVIEW_ZOOM_OUT"]
                onClicked: page.screen.zoomOut()
            }
        }
    }

    // The marker pop-up's content, handed to the map's info window each time it opens.
    Item {
        id: popupContent
        objectName: "popupContent"
        visible: false
        width: 140
        height: 40
        Button {
            objectName: "moveButton"
            anchors.fill: parent
            text: "\u2725"
            font.pixelSize: 18
            Accessible.name: LocaleManager.texts["ROUTEVIEW_EDIT"]
            onClicked: page.screen.moveButton()
        }
    }
    Connections {
        target: page.screen
        function onPopupOpened() { mapFrame.map.infoWindow.content = popupContent }
    }

    Rectangle {
        id: form
        objectName: "form"
        color: "#f4ffffff"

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
                        onTextEdited: page.screen.nome = text
                        onAccepted: page.focusAfter(objectName)
                    }
                    Label {
                        visible: page.screen.portrait
                        text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LATITUDE"]
                    }
                    TextField {
                        id: latitude
                        objectName: "latitude"
                        visible: page.screen.portrait
                        Layout.fillWidth: true
                        text: page.screen.latitude
                        color: page.screen.latitudeRed ? "red" : palette.text
                        onTextEdited: page.screen.latitude = text
                        onAccepted: page.focusAfter(objectName)
                        onActiveFocusChanged: if (!activeFocus) page.screen.applyCoordinates()
                    }
                    Label {
                        visible: page.screen.portrait
                        text: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_LONGITUDE"]
                    }
                    TextField {
                        id: longitude
                        objectName: "longitude"
                        visible: page.screen.portrait
                        Layout.fillWidth: true
                        text: page.screen.longitude
                        color: page.screen.longitudeRed ? "red" : palette.text
                        onTextEdited: page.screen.longitude = text
                        onAccepted: page.focusAfter(objectName)
                        onActiveFocusChanged: if (!activeFocus) page.screen.applyCoordinates()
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

                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Button {
                        id: updateBtn
                        objectName: "updateBtn"
                        text: LocaleManager.texts["GROUPUPDATEVIEW_UPDATE_STR"]
                        highlighted: true
                        onClicked: page.screen.updateBtn()
                    }
                    Button {
                        objectName: "navigateButton"
                        text: LocaleManager.texts["GROUPWPPOINT_NAVIGATE"]
                        icon.source: "qrc:/Corvale/resources/images/navigate.svg"
                        icon.color: "transparent"
                        onClicked: page.screen.navigate()
                    }
                    Button {
                        objectName: "deleteButton"
                        text: LocaleManager.texts["SETTING_DELETE"]
                        icon.source: "qrc:/Corvale/resources/images/delete.svg"
                        icon.color: "transparent"
                        onClicked: page.screen.deleteWaypoint()
                    }
                }
            }
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: mapFrame; width: page.width; height: Math.round(page.height * 0.55) }
            PropertyChanges { target: form; x: 0; y: mapFrame.height; width: page.width; height: page.height - mapFrame.height }
        },
        State {
            name: "landscape"
            PropertyChanges { target: mapFrame; width: Math.round(page.width * 0.6); height: page.height }
            PropertyChanges { target: form; x: mapFrame.width; y: 0; width: page.width - mapFrame.width; height: page.height }
        }
    ]
}
