pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The frame's tools in a chart screen's tool callout: follow the boat, add a
// point by tapping the map, show or hide the route panel. The screen's own
// tools, declared inside, follow them. Open while its logic says so; a tap
// outside closes it.
Popup {
    id: callout
    objectName: "toolCO"
    required property MapFrameLogic logic
    default property alias tools: column.data
    padding: 4

    function follow() {
        if (callout.logic.toolCOOpen)
            callout.open();
        else
            callout.close();
    }
    Connections {
        target: callout.logic
        function onCalloutsChanged() { callout.follow() }
    }
    Component.onCompleted: follow()
    onClosed: callout.logic.toolCOOpen = false

    Column {
        id: column
        spacing: 2
        ItemDelegate {
            objectName: "followCurrentPositionButton"
            visible: callout.logic.followButton
            width: 220
            text: LocaleManager.texts["MAPVIEW_FOLLOW_CURRENT"]
            highlighted: SettingObj.autoMapFollow
            onClicked: callout.logic.followCurrentPositionButton()
        }
        ItemDelegate {
            objectName: "AddPointB"
            visible: callout.logic.tapToAdd !== 0
            width: 220
            text: callout.logic.addPointLabel
            highlighted: callout.logic.activeAddPoint
            onClicked: callout.logic.addPoinOnMap_clickHandler()
        }
        // No caption of its own in the texts: the panel's picture says it.
        ItemDelegate {
            objectName: "panelRouteHideShow"
            visible: callout.logic.routePanelToggle
            width: 220
            icon.source: "qrc:/Corvale/resources/images/routePanel.svg"
            icon.color: "transparent"
            highlighted: callout.logic.routePanelShown
            onClicked: callout.logic.panelRouteHideShow()
        }
    }
}
