pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The quick menu button; its callout opens below, aligned with its start edge.
ToolButton {
    id: root
    property Screen navigator
    readonly property FastMenuLogic logic: FastMenuLogic { navigator: root.navigator }

    icon.source: "qrc:/Corvale/resources/images/quickmenu.svg"
    icon.color: "white"
    onClicked: logic.openCallout()

    Connections {
        target: root.logic
        function onCalloutOpenChanged() {
            if (root.logic.calloutOpen) callout.open(); else callout.close();
        }
    }

    Popup {
        id: callout
        objectName: "callout"
        x: 0
        y: root.height
        padding: 4
        onClosed: root.logic.closeCallout()
        Column {
            spacing: 2
            Repeater {
                model: [
                    { name: "Home", key: "MENUVIEW_TITLE", icon: "home" },
                    { name: "WayPoint", key: "MENUVIEW_WAYPOINTS", icon: "navigate" },
                    { name: "Map", key: "MENUVIEW_MAPS", icon: "map" },
                    { name: "AddPoint", key: "MENUVIEW_ADDPOINT", icon: "add" }
                ]
                delegate: ItemDelegate {
                    required property var modelData
                    objectName: modelData.name
                    width: 200
                    text: LocaleManager.texts[modelData.key]
                    icon.source: "qrc:/Corvale/resources/images/" + modelData.icon + ".svg"
                    icon.color: "transparent"
                    onClicked: root.logic[modelData.name]()
                }
            }
        }
    }
}
