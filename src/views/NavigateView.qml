pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The navigation screen; `screen` is the NavigateView. The values run along
// the bottom in portrait and down the right side in landscape; the map, its
// route panel and the instruments take the rest.
Item {
    id: page
    objectName: "NavigateView"
    required property NavigateView screen
    readonly property MapFrameLogic logic: page.screen.frame
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.button1_clickHandler()
        }
    }

    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            FastMenu {
                objectName: "baseMenu"
                navigator: page.screen
            }
            ToolButton {
                objectName: "mapsButton"
                icon.source: "qrc:/Corvale/resources/images/map.svg"
                icon.color: "transparent"
                onClicked: page.logic.mapsCOOpen = true
            }
            ToolButton {
                objectName: "toolButton"
                text: "\u22ee"
                font.pixelSize: 20
                onClicked: page.logic.toolCOOpen = true
            }
        }
    }

    MapFrame {
        id: frame
        objectName: "frame"
        logic: page.logic
        routePoints: page.screen.waArray

        // The screen's instruments lie inside the frame, under its alert.
        // The needle towards the target, turned relative to the heading.
        Item {
            id: frameAgo
            objectName: "frameAgo"
            visible: page.screen.hasTarget
            anchors { right: frame.right; top: frame.top; margins: 8 }
            width: 80
            height: 80
            SvgPicture {
                id: iconaDirezioneAgo
                objectName: "iconaDirezioneAgo"
                anchors.fill: parent
                source: "qrc:/Corvale/resources/images/navNeedle.svg"
            }
            RoseTurn {
                logic: page.logic.needle
                rose: iconaDirezioneAgo
            }
        }

        BussolaNorth {
            id: grpBussola
            objectName: "grpBussola"
            logic: page.screen.bussola
            x: page.logic.roseLeft
            anchors { top: frame.top; topMargin: 8 }
        }

        GraphicsDeep {
            id: graficoElevation
            objectName: "graficoElevation"
            logic: page.screen.elevation
            visible: page.screen.elevationShown
            transformOrigin: Item.BottomLeft
            x: page.logic.mapLeft + 6
            anchors { bottom: frame.bottom; bottomMargin: 34 }
        }

        Column {
            id: zoomPanel
            objectName: "zoomPanel"
            anchors { right: frame.right; bottom: frame.bottom; rightMargin: 8; bottomMargin: 36 }
            spacing: 6
            RoundButton {
                objectName: "ZoomIn"
                text: "+"
                font.pixelSize: 22
                Accessible.name: LocaleManager.texts["MAPVIEW_ZOOM_IN"]
                onClicked: page.screen.zoomIn()
            }
            RoundButton {
                objectName: "ZoomOut"
                text: "\u2212"
                font.pixelSize: 22
                Accessible.name: LocaleManager.texts["MAPVIEW_ZOOM_OUT"]
                onClicked: page.screen.zoomOut()
            }
        }
    }

    component InfoBox: Item {
        id: box
        property string title
        property string value
        property color valueColour: "white"
        property string valueName
        Layout.fillWidth: true
        Layout.fillHeight: true
        Column {
            anchors.centerIn: parent
            width: parent.width - 8
            spacing: 2
            Label {
                width: parent.width
                text: box.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                color: "#b9d3e6"
                font.pixelSize: 12
            }
            Label {
                objectName: box.valueName
                width: parent.width
                text: box.value
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 8
                color: box.valueColour
                font.pointSize: 15
                font.bold: true
            }
        }
    }

    // Heading, speed, course, distance and time to arrival.
    Rectangle {
        id: navigationInfo
        objectName: "navigationInfo"
        color: "#0a2e4a"
        GridLayout {
            anchors.fill: parent
            anchors.margins: 4
            columns: page.screen.portrait ? 6 : 1
            rowSpacing: 0
            columnSpacing: 0
            InfoBox {
                Layout.columnSpan: page.screen.portrait ? 2 : 1
                title: LocaleManager.texts["MAPVIEW_DIRECTION"]
                value: page.logic.directionLabel
                valueName: "headingValue"
            }
            InfoBox {
                Layout.columnSpan: page.screen.portrait ? 2 : 1
                title: LocaleManager.texts["MAPVIEW_SPEED"]
                value: page.screen.speedText
                valueName: "speedText"
            }
            InfoBox {
                Layout.columnSpan: page.screen.portrait ? 2 : 1
                title: LocaleManager.texts["MAPVIEW_TOWP"]
                value: page.screen.courseText
                valueName: "directionToWP"
            }
            InfoBox {
                Layout.columnSpan: page.screen.portrait ? 3 : 1
                title: LocaleManager.texts["MAPVIEW_DISTANCE"]
                value: page.screen.distanceText
                valueName: "distanceToWP"
            }
            InfoBox {
                Layout.columnSpan: page.screen.portrait ? 3 : 1
                title: LocaleManager.texts["MAPVIEW_TIME"]
                value: page.screen.timeText
                valueColour: page.screen.timeColour
                valueName: "timeToArrival"
            }
        }
    }

    // The map's pop-up window: a tapped point to save, or a route mark to go to.
    Item {
        id: popupContent
        objectName: "popupContent"
        visible: false
        width: 190
        height: page.screen.infoContent === NavigateView.InfoRoutePoint ? infoRoutePoint.height : infoWP.height
        Column {
            id: infoWP
            objectName: "infoWP"
            visible: page.screen.infoContent === NavigateView.InfoWP
            width: parent.width
            spacing: 4
            Label {
                objectName: "botInfoWp"
                width: parent.width
                text: page.logic.infoText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 13
            }
            Button {
                objectName: "botCPOI"
                text: LocaleManager.texts["MENUVIEW_ADDPOINT"]
                highlighted: true
                onClicked: page.logic.botCPOI_clickHandler()
            }
        }
        Column {
            id: infoRoutePoint
            objectName: "infoRoutePoint"
            visible: page.screen.infoContent === NavigateView.InfoRoutePoint
            width: parent.width
            Button {
                objectName: "botGoRoutePoint"
                width: parent.width
                text: LocaleManager.texts["GROUPWPPOINT_NAVIGATE"]
                highlighted: true
                onClicked: page.screen.botGoRoutePoint_clickHandler()
            }
        }
    }
    Connections {
        target: page.screen
        function onInfoWindowOpening() { frame.map.infoWindow.content = popupContent }
    }

    MapTypeCallout {
        logic: page.logic
        x: page.width - width - 4
        y: 4
    }

    MapToolCallout {
        id: toolCO
        logic: page.logic
        x: page.width - width - 4
        y: 4
        ItemDelegate {
            objectName: "addPointScreenButton"
            width: 220
            text: LocaleManager.texts["MENUVIEW_ADDPOINT"]
            onClicked: page.screen.button2_clickHandler()
        }
        ItemDelegate {
            objectName: "centerButton"
            width: 220
            text: LocaleManager.texts["MAPVIEW_CURRENT"]
            onClicked: page.screen.centerButton_clickHandler()
        }
        ItemDelegate {
            objectName: "courseLineButton"
            width: 220
            text: LocaleManager.texts["MAPVIEW_CURSE"]
            highlighted: page.screen.courseLineShown
            onClicked: page.screen.courseLineButton_clickHandler()
        }
        ItemDelegate {
            objectName: "elevationButton"
            width: 220
            text: LocaleManager.texts["MAPVIEW_ELEVATION"]
            highlighted: page.screen.elevationShown
            onClicked: page.screen.elevationButton_clickHandler()
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: navigationInfo; x: 0; y: page.height - 140; width: page.width; height: 140 }
            PropertyChanges { target: frame; width: page.width; height: page.height - 140 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: navigationInfo; x: page.width - 170; y: 0; width: 170; height: page.height }
            PropertyChanges { target: frame; width: page.width - 170; height: page.height }
        }
    ]
}
