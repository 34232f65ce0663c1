pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Corvale 1.0
import Corvale.WebMap 1.0

// The map part of a chart screen, laid out for its logic: the map right of
// the route panel, the chart provider's credit, the alert panel and, where a
// tap proposes a waypoint in the map's info window, that window's content.
// Screens place their instruments, bar and callouts over it.
Item {
    id: frame
    required property MapFrameLogic logic
    // The points of the route the panel lists (a route's own list).
    property WayPointList routePoints
    // The chart screen's alert hides at a tap alone; the other screens' has a close button.
    property bool alertCloseButton: true
    // The route panel's row; a screen may give its own (with `index` and `record`).
    property Component routeRow: defaultRow
    readonly property WebMap map: myMap

    // The logic draws on this map; a logic handed over later takes it from the one before.
    QtObject {
        id: handed
        property MapFrameLogic logic
        property bool ready: false
    }
    function handMap() {
        if (!handed.ready)
            return;
        if (handed.logic && handed.logic !== frame.logic && handed.logic.myMap === myMap)
            handed.logic.myMap = null;
        handed.logic = frame.logic;
        if (!frame.logic)
            return;
        frame.logic.myMap = myMap;
        myMap.infoWindow.content = frame.logic.tapToAdd === 2 ? infoContent : null;
    }
    onLogicChanged: handMap()
    Component.onCompleted: {
        handed.ready = true;
        handMap();
    }
    // Its layers leave the map before the map goes.
    Component.onDestruction: {
        if (handed.logic && handed.logic.myMap === myMap)
            handed.logic.myMap = null;
    }

    WebMap {
        id: myMap
        objectName: "myMap"
        anchors { fill: parent; leftMargin: frame.logic.mapLeft }
    }

    SvgPicture {
        id: providerLogo
        objectName: "providerLogo"
        visible: frame.logic.providerLogoVisible
        anchors { right: myMap.right; bottom: myMap.bottom; margins: 6 }
        width: 96
        height: 24
        source: "qrc:/Corvale/resources/images/providerLogo.svg"
    }

    // The route's points, left of the map: the map starts where the panel ends.
    Rectangle {
        id: routePanel
        objectName: "routePanel"
        visible: frame.logic.routePanelShown
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: frame.logic.mapLeft
        color: "#0a2e4a"

        ListView {
            id: wpList
            objectName: "wpList"
            anchors.fill: parent
            clip: true
            model: frame.routePoints
            delegate: frame.routeRow

            Component {
                id: defaultRow
                ItemDelegate {
                    id: row
                    required property int index
                    required property string name
                    required property string distanzaIntermedieRoute
                    required property QtObject record
                    objectName: "wpRow" + index
                    width: ListView.view.width
                    height: 48
                    leftPadding: 8
                    rightPadding: 6
                    onClicked: frame.logic.elementRootSelected(row.record)
                    contentItem: Column {
                        spacing: 2
                        Label {
                            width: parent.width
                            text: row.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.bold: true
                            font.pixelSize: 13
                        }
                        Label {
                            width: parent.width
                            text: row.distanzaIntermedieRoute
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "#b9d3e6"
                            font.pixelSize: 12
                        }
                    }
                    background: Rectangle {
                        color: row.down ? "#2a7fb8" : "transparent"
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 1
                            color: "#33ffffff"
                        }
                    }
                }
            }
        }
    }

    // The proposed point of a tap, shown in the map's info window; it lives
    // there once handed over, out of sight until then.
    Column {
        id: infoContent
        objectName: "infoContent"
        visible: false
        width: 180
        spacing: 4
        TextArea {
            objectName: "infoText"
            width: 180
            height: 80
            readOnly: true
            text: frame.logic.infoText
            textFormat: TextEdit.PlainText
            color: "white"
            font.pixelSize: 13
            tabStopDistance: 14
            padding: 2
            background: null
        }
        Row {
            spacing: 8
            visible: frame.logic.infoButtonsVisible
            Button {
                objectName: "botCPOI"
                visible: frame.logic.infoButtonsVisible
                width: 86
                text: LocaleManager.texts["MENUVIEW_ADDPOINT"]
                font.pixelSize: 12
                highlighted: true
                onClicked: frame.logic.botCPOI_clickHandler()
            }
            Button {
                objectName: "botHide"
                visible: frame.logic.infoButtonsVisible
                width: 86
                text: LocaleManager.texts["MAPVIEW_HIDE"]
                font.pixelSize: 12
                onClicked: frame.logic.botHide_clickHandler()
            }
        }
    }

    Alert {
        id: alert
        objectName: "alert"
        logic: frame.logic.alert
        anchors.centerIn: parent
        width: Math.min(frame.width - 32, 420)
        height: 200
        z: 10
        ToolButton {
            objectName: "alertClose"
            visible: frame.alertCloseButton
            anchors { top: parent.top; right: parent.right; margins: 4 }
            onClicked: frame.logic.alert.tap()
            // White on the panel's dark frame.
            contentItem: Label {
                text: "\u2715"
                color: "white"
                font.pixelSize: 18
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
