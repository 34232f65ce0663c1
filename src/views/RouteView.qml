pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The route editor; `screen` is the RouteView. The map with the route's
// point list at its left; the form below it in portrait, at its right in
// landscape.
Item {
    id: page
    objectName: "RouteView"
    required property RouteView screen
    readonly property MapFrameLogic logic: page.screen.frame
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
        RowLayout {
            spacing: 0
            ToolButton {
                objectName: "toolCOButton"
                icon.source: "qrc:/Corvale/resources/images/setting.svg"
                icon.color: "transparent"
                onClicked: page.logic.toolCOOpen = true
            }
            ToolButton {
                objectName: "mapsCOButton"
                icon.source: "qrc:/Corvale/resources/images/map.svg"
                icon.color: "transparent"
                onClicked: page.logic.mapsCOOpen = true
            }
        }
    }

    MapFrame {
        id: mapFrame
        objectName: "frame"
        logic: page.logic
        routePoints: page.screen.routePoints
        x: 0
        y: 0
        width: page.portrait ? page.width : page.width - form.width
        height: page.portrait ? page.height - form.height : page.height
        routeRow: Component {
            RouteItemRenderer {
                id: routeRow
                required property int index
                required record
                objectName: "wpRow" + index
                idx: index
                width: ListView.view.width
                height: 48
                // The list takes the row's tap.
                TapHandler {
                    onTapped: page.logic.elementRootSelected(routeRow.record)
                }
            }
        }

        // Zoom pictures over the map's top right corner, inside the frame so that its alert
        // (and the alert's close button) lies above them.
        Column {
            id: zoomPanel
            objectName: "zoomPanel"
            anchors { right: parent.right; top: parent.top; margins: 8 }
            spacing: 6
            RoundButton {
                objectName: "ZoomIn"
                text: "+"
                font.pixelSize: 22
                onClicked: page.screen.zoomIn()
            }
            RoundButton {
                objectName: "ZoomOut"
                text: "\u2212"
                font.pixelSize: 22
                onClicked: page.screen.zoomOut()
            }
        }
    }

    Pane {
        id: form
        objectName: "form"
        x: page.portrait ? 0 : page.width - width
        y: page.portrait ? page.height - height : 0
        width: page.portrait ? page.width : 260
        height: page.portrait ? 176 : page.height
        padding: 8

        ColumnLayout {
            anchors.fill: parent
            spacing: 4
            TextField {
                id: nome
                objectName: "nome"
                Layout.fillWidth: true
                placeholderText: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_NAME"]
                text: page.screen.nome
                onTextEdited: page.screen.nome = text
                onAccepted: note.forceActiveFocus()
            }
            TextField {
                id: note
                objectName: "note"
                Layout.fillWidth: true
                placeholderText: LocaleManager.texts["ADDPOINTVIEW_CONVERTER_NOTE"]
                text: page.screen.note
                onTextEdited: page.screen.note = text
                onAccepted: updateBtn.forceActiveFocus()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Button {
                    id: updateBtn
                    objectName: "updateBtn"
                    Layout.fillWidth: true
                    text: LocaleManager.texts["GROUPUPDATEVIEW_UPDATE_STR"]
                    highlighted: true
                    onClicked: page.screen.updateBtn_clickHandler()
                    Keys.onReturnPressed: page.screen.updateBtn_clickHandler()
                }
                Button {
                    objectName: "navigateButton"
                    Layout.fillWidth: true
                    text: LocaleManager.texts["GROUPWPPOINT_NAVIGATE"]
                    onClicked: page.screen.navigateButton()
                }
                Button {
                    objectName: "deleteButton"
                    Layout.fillWidth: true
                    text: LocaleManager.texts["SETTING_DELETE"]
                    onClicked: page.screen.deleteRouteButton()
                }
            }
            // The fields stay at the top of a tall landscape form.
            Item {
                Layout.fillHeight: true
            }
        }
    }

    MapTypeCallout {
        logic: page.logic
        x: page.width - width - 4
        y: 0
    }
    MapToolCallout {
        logic: page.logic
        x: page.width - width - 4
        y: 0
        ItemDelegate {
            objectName: "toolZoomIn"
            width: 220
            text: LocaleManager.texts["MAPVIEW_ZOOM_IN"]
            onClicked: page.screen.zoomIn()
        }
        ItemDelegate {
            objectName: "toolZoomOut"
            width: 220
            text: LocaleManager.texts["MAPVIEW_ZOOM_OUT"]
            onClicked: page.screen.zoomOut()
        }
    }

    // The route mark's pop-up commands, shown in the map's info window.
    Row {
        id: popup
        objectName: "routePopup"
        visible: false
        spacing: 6
        ToolButton {
            objectName: "moveBtn"
            icon.source: "qrc:/Corvale/resources/images/edit.svg"
            icon.color: "transparent"
            onClicked: page.screen.moveButton()
        }
        ToolButton {
            objectName: "deleteBtn"
            icon.source: "qrc:/Corvale/resources/images/delete.svg"
            icon.color: "transparent"
            onClicked: page.screen.deleteButton()
        }
        ToolButton {
            objectName: "addNextBtn"
            icon.source: "qrc:/Corvale/resources/images/add.svg"
            icon.color: "transparent"
            onClicked: page.screen.addNextButton()
        }
    }
    Component.onCompleted: page.screen.popupContent = popup
}
