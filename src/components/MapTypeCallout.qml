pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The map-type callout of a chart screen's bar: a button for each chart the
// frame offers, then the offline chart where the frame has it. Open while its
// logic says so; a tap outside closes it.
Popup {
    id: callout
    objectName: "mapsCO"
    required property MapFrameLogic logic
    // The map chooser's caption of each chart, by map type.
    readonly property var captionKeys: ({
        5: "MAPVIEW_WORLD_MAP",
        0: "MAPVIEW_MARINE_MAP",
        1: "MAPVIEW_BASE_MAP",
        2: "MAPVIEW_NOAA_OCEAN_MAP",
        25: "MAPVIEW_NOAA_OPEN_MAP",
        24: "MAPVIEW_NOAA_BASE_MAP",
        20: "MAPVIEW_NOAA_EURO",
        22: "MAPVIEW_NEW_ZEALAND",
        8: "MAPVIEW_OPENSEA_MAP"
    })
    padding: 4

    function follow() {
        if (callout.logic.mapsCOOpen)
            callout.open();
        else
            callout.close();
    }
    Connections {
        target: callout.logic
        function onCalloutsChanged() { callout.follow() }
    }
    Component.onCompleted: follow()
    onClosed: callout.logic.mapsCOOpen = false

    Column {
        spacing: 2
        Repeater {
            model: callout.logic.mapTypeButtons
            delegate: ItemDelegate {
                required property var modelData
                objectName: modelData.name
                width: 220
                text: LocaleManager.texts[callout.captionKeys[modelData.code]]
                onClicked: callout.logic.btMap_clickHandler(modelData.code)
            }
        }
        ItemDelegate {
            objectName: "btnOfflineMap"
            visible: callout.logic.offlineButton
            width: 220
            text: LocaleManager.texts["MAPVIEW_OFFLINE_MAP"]
            onClicked: callout.logic.btnOffLineMap_clickHandler()
        }
    }
}
