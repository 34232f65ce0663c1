pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The ten charts to choose from; `screen` is the MapSelectView.
Item {
    id: page
    objectName: "MapSelectView"
    required property MapSelectView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    // The bar's one control: back to the chart.
    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.goToMap()
        }
    }

    SvgPicture {
        id: bg
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    // Every tile fits on the screen: two to a row in portrait, five in landscape.
    Grid {
        id: tiles
        anchors.fill: parent
        anchors.margins: 6
        columns: 2
        readonly property int rows: Math.ceil(10 / columns)
        readonly property real cellWidth: Math.floor(width / columns)
        readonly property real cellHeight: Math.floor(height / rows)

        Repeater {
            model: [
                { name: "tile1", code: 5, key: "MAPVIEW_WORLD_MAP", picture: "world" },
                { name: "tile2", code: 2, key: "MAPVIEW_NOAA_OCEAN_MAP", picture: "noaa" },
                { name: "tile3", code: 0, key: "MAPVIEW_MARINE_MAP", picture: "ocean" },
                { name: "tile4", code: 25, key: "MAPVIEW_NOAA_OPEN_MAP", picture: "noaaDirect" },
                { name: "tile5", code: 1, key: "MAPVIEW_BASE_MAP", picture: "topo" },
                { name: "tile6", code: 24, key: "MAPVIEW_NOAA_BASE_MAP", picture: "mediterranean" },
                { name: "tile7", code: 20, key: "MAPVIEW_NOAA_EURO", picture: "europe" },
                { name: "tile8", code: 22, key: "MAPVIEW_NEW_ZEALAND", picture: "newZealand" },
                { name: "tile9", code: 8, key: "MAPVIEW_OPENSEA_MAP", picture: "openStreetMap" },
                { name: "tile10", code: 99, key: "MAPVIEW_OFFLINE_MAP", picture: "offline" }
            ]
            delegate: ItemDelegate {
                id: tile
                required property var modelData
                objectName: modelData.name
                width: tiles.cellWidth
                height: tiles.cellHeight
                padding: 4
                onClicked: {
                    if (modelData.code === 99)
                        page.screen.btnOffLineMap_clickHandler();
                    else
                        page.screen.clickHandler(modelData.code);
                }
                // A card of its own: not every style's delegate is see-through.
                background: Rectangle {
                    radius: 6
                    color: tile.down ? "#662a7fb8" : "#400a2e4a"
                    border.color: tile.visualFocus ? "white" : "transparent"
                }
                // No ids inside: the delegate's content is deferred.
                contentItem: Item {
                    SvgPicture {
                        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 22 }
                        source: "qrc:/Corvale/resources/images/charts/" + tile.modelData.picture + ".svg"
                        fillMode: SvgPicture.PreserveAspectCrop
                    }
                    Label {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 20
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: LocaleManager.texts[tile.modelData.key]
                        color: "white"
                        font.pixelSize: 13
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    Alert {
        id: alert
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: tiles; columns: 2 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: tiles; columns: 5 }
        }
    ]
}
