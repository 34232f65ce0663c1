pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The chart screen over its map frame; `screen` is the MapView. The same
// controls in both layouts: the instruments stand in a column in portrait
// and side by side in landscape, where the zoom buttons move to the bottom.
Item {
    id: page
    objectName: "MapView"
    required property MapView screen
    readonly property MapFrameLogic logic: page.screen.frame
    state: page.screen.portrait ? "portrait" : "landscape"

    // A round map button with a white glyph; `on` marks an open tool.
    component MapButton: Item {
        id: button
        property string glyph
        property bool on: false
        // The route tool's buttons in the route's red, the rest in navy.
        property color tint: "#d90a2e4a"
        signal tapped()
        width: 48
        height: 48
        // Appears with a fade-in, goes at once.
        opacity: visible ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 250 }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: button.on ? "#e62a7fb8" : button.tint
            border.color: "white"
            border.width: button.on ? 2 : 1
        }
        SvgPicture {
            anchors.centerIn: parent
            width: 30
            height: 30
            source: "qrc:/Corvale/resources/images/" + button.glyph + ".svg"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.tapped()
        }
    }

    MapFrame {
        id: mapFrame
        objectName: "mapFrame"
        anchors.fill: parent
        logic: page.logic
        alertCloseButton: false

        // The screen's controls over the map, under the frame's alert panel.
        Item {
            id: overlay
            anchors.fill: parent
            z: 5

            // The crosshair on the map's centre, with its distance and position.
            Item {
                id: crosshair
                objectName: "crosshair"
                anchors.centerIn: parent
                width: 96
                height: 96
                SvgPicture {
                    id: targetCenter
                    objectName: "targetCenter"
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    source: "qrc:/Corvale/resources/images/mapView/targetCenter.svg"
                }
                Repeater {
                    model: [0, 90, 180, 270]
                    delegate: SvgPicture {
                        id: arrow
                        required property int modelData
                        required property int index
                        objectName: "targetArrow" + index
                        x: parent.width / 2 - width / 2 + 34 * Math.sin(modelData * Math.PI / 180)
                        y: parent.height / 2 - height / 2 - 34 * Math.cos(modelData * Math.PI / 180)
                        width: 16
                        height: 16
                        rotation: modelData
                        source: "qrc:/Corvale/resources/images/mapView/arrow.svg"
                    }
                }
            }
            Column {
                id: readouts
                anchors { top: crosshair.bottom; horizontalCenter: crosshair.horizontalCenter }
                Repeater {
                    model: [
                        { name: "targetdist", bold: true },
                        { name: "targetlat", bold: false },
                        { name: "targetlon", bold: false }
                    ]
                    delegate: Label {
                        required property var modelData
                        objectName: modelData.name
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: page.screen[modelData.name]
                        textFormat: Text.PlainText
                        color: page.logic.colorLabel
                        style: Text.Outline
                        styleColor: "#a0000000"
                        font.pixelSize: modelData.bold ? 16 : 13
                        font.bold: modelData.bold
                    }
                }
            }

            // Menu button, rose with the heading, speed box.
            Flow {
                id: instruments
                anchors { left: parent.left; top: parent.top; margins: 6 }
                width: page.state === "landscape" ? 300 : 100
                spacing: 6
                Menu {
                    id: menu
                    objectName: "menu"
                    navigator: page.screen
                    width: 52
                    height: 52
                }
                NewBussolaNorth {
                    id: bussola
                    objectName: "bussola"
                    logic: page.screen.bussola
                    directionText: page.logic.directionLabel
                }
                NavigationSpeed {
                    id: speedBox
                    objectName: "speedBox"
                }
            }

            // The map chooser and the offline toggle.
            Column {
                id: mapControls
                anchors { right: parent.right; top: parent.top; margins: 6 }
                spacing: 6
                SvgPicture {
                    id: mapPicture
                    objectName: "mapPicture"
                    width: 52
                    height: 52
                    source: "qrc:/Corvale/resources/images/map.svg"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.screen.mapPicture()
                    }
                }
                Item {
                    id: offlineToggle
                    objectName: "offlineToggle"
                    width: 52
                    height: 52
                    MapButton {
                        objectName: "MapOfflineON"
                        anchors.centerIn: parent
                        visible: !page.screen.offlinemode
                        glyph: "mapView/offlineOn"
                        onTapped: page.screen.btnOffLineMap_clickHandler()
                    }
                    MapButton {
                        objectName: "MapOfflineOFF"
                        anchors.centerIn: parent
                        visible: page.screen.offlinemode
                        on: true
                        glyph: "mapView/offlineOff"
                        onTapped: page.screen.btnOffLineMap_clickHandler()
                    }
                }
            }

            Grid {
                id: zoom
                objectName: "zoom"
                spacing: 8
                columns: page.state === "landscape" ? 2 : 1
                MapButton {
                    objectName: "ZoomIn"
                    glyph: "mapView/zoomIn"
                    onTapped: page.screen.zoomIn()
                }
                MapButton {
                    objectName: "ZoomOut"
                    glyph: "mapView/zoomOut"
                    onTapped: page.screen.zoomOut()
                }
            }

            // The editor: its button, the two tool buttons, and each tool's actions above them.
            Column {
                id: editor
                anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
                spacing: 6
                Row {
                    objectName: "routeActions"
                    spacing: 6
                    visible: page.screen.activeAddRoute
                    MapButton { objectName: "addRoute"; tint: "#d98c1b15"; glyph: "mapView/add"; onTapped: page.screen.addRoute_clickHandler() }
                    MapButton { objectName: "moveRoute"; tint: "#d98c1b15"; glyph: "mapView/move"; onTapped: page.screen.moveRoute_clickHandler() }
                    MapButton { objectName: "editRoute"; tint: "#d98c1b15"; glyph: "edit"; onTapped: page.screen.editRouteView() }
                    MapButton { objectName: "deleteRoute"; tint: "#d98c1b15"; glyph: "delete"; onTapped: page.screen.deleteRouteWaypoint() }
                }
                Row {
                    objectName: "waypointActions"
                    spacing: 6
                    visible: page.screen.activeWaypointCreate
                    MapButton { objectName: "addWaypoint"; glyph: "mapView/add"; onTapped: page.screen.createWaypoints() }
                    MapButton { objectName: "moveWaypoint"; glyph: "mapView/move"; onTapped: page.screen.moveWaypoints() }
                    MapButton { objectName: "edit"; glyph: "edit"; onTapped: page.screen.editWaypoint() }
                    MapButton { objectName: "deleteWaypoint"; glyph: "delete"; onTapped: page.screen.deleteWaypoints() }
                }
                Row {
                    spacing: 6
                    Item {
                        width: 48
                        height: 48
                        MapButton {
                            objectName: "waypointsOFF"
                            visible: !page.screen.activeAddPoint
                            glyph: "mapView/editor"
                            onTapped: page.screen.addPoinOnMap_clickHandler()
                        }
                        MapButton {
                            objectName: "waypointsON"
                            visible: page.screen.activeAddPoint
                            on: true
                            glyph: "mapView/editor"
                            onTapped: page.screen.addPoinOnMap_clickHandler()
                        }
                    }
                    Item {
                        width: 48
                        height: 48
                        visible: page.screen.activeAddPoint
                        MapButton {
                            objectName: "createWaypointOFF"
                            visible: page.screen.activeAddPoint && !page.screen.activeWaypointCreate
                            glyph: "mapView/waypoint"
                            onTapped: page.screen.botCPOI_clickHandler()
                        }
                        MapButton {
                            objectName: "createWaypointON"
                            visible: page.screen.activeAddPoint && page.screen.activeWaypointCreate
                            on: true
                            glyph: "mapView/waypoint"
                            onTapped: page.screen.botCPOI_clickHandler()
                        }
                    }
                    Item {
                        width: 48
                        height: 48
                        visible: page.screen.activeAddPoint
                        MapButton {
                            objectName: "bottonemappaOFF"
                            visible: page.screen.activeAddPoint && !page.screen.activeAddRoute
                            glyph: "mapView/route"
                            onTapped: page.screen.bottonemappa_clickHandler()
                        }
                        MapButton {
                            objectName: "bottonemappaON"
                            visible: page.screen.activeAddPoint && page.screen.activeAddRoute
                            on: true
                            glyph: "mapView/route"
                            onTapped: page.screen.bottonemappa_clickHandler()
                        }
                    }
                }
            }

            GraphicsDeep {
                id: graficoElevation
                objectName: "graficoElevation"
                logic: page.screen.graficoElevation
                visible: page.screen.elevationVisible
                // Under the map controls, clear of the editor's rows and the chart provider's credit;
                // enlarged, it passes under the buttons rather than over them.
                z: -1
                anchors { right: parent.right; top: mapControls.bottom; rightMargin: 6; topMargin: 8 }
                transformOrigin: Item.TopRight
            }
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges {
                zoom.x: page.width - zoom.width - 8
                zoom.y: (page.height - zoom.height) / 2
            }
        },
        State {
            name: "landscape"
            PropertyChanges {
                zoom.x: (page.width - zoom.width) / 2
                zoom.y: page.height - zoom.height - 8
            }
        }
    ]
}
