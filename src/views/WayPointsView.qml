pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The waypoints and routes, nearest first; `screen` is the WayPointsView.
Item {
    id: page
    objectName: "WayPointsView"
    required property WayPointsView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.backButton()
        }
    }

    // The sync and chart buttons, then the view menu.
    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            BusyIndicator {
                objectName: "loading"
                visible: page.screen.loading
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            ToolButton {
                objectName: "syncButton"
                icon.source: "qrc:/Corvale/resources/images/sync.svg"
                icon.color: "transparent"
                onClicked: page.screen.syncButton()
            }
            ToolButton {
                objectName: "chartButton"
                icon.source: "qrc:/Corvale/resources/images/map.svg"
                icon.color: "transparent"
                onClicked: page.screen.chartButton()
            }
            ToolButton {
                id: viewMenuButton
                objectName: "viewMenuButton"
                text: "\u22ee"
                font.pixelSize: 20
                onClicked: viewMenu.open()

                Popup {
                    id: viewMenu
                    objectName: "viewMenu"
                    x: viewMenuButton.width - width
                    y: viewMenuButton.height
                    padding: 4
                    Column {
                        spacing: 2
                        Repeater {
                            // Each item is told apart by its label; the caption is the user's language.
                            model: [
                                { label: "AddPoint", key: "MENUVIEW_ADDPOINT", icon: "add" },
                                { label: "Setting", key: "MENUVIEW_SETTINGS", icon: "setting" },
                                { label: "Profile", key: "MENUVIEW_PROFILE", icon: "profile" },
                                { label: "SyncView", key: "MENUVIEW_SYNCWAYPOINTS", icon: "sync" }
                            ]
                            delegate: ItemDelegate {
                                required property var modelData
                                objectName: "viewMenu" + modelData.label
                                width: 220
                                text: LocaleManager.texts[modelData.key]
                                icon.source: "qrc:/Corvale/resources/images/" + modelData.icon + ".svg"
                                icon.color: "transparent"
                                onClicked: {
                                    viewMenu.close()
                                    page.screen.itemClickInfo(modelData.label)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    SvgPicture {
        id: bg
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    ListView {
        id: waypointList
        objectName: "waypointList"
        anchors { top: parent.top; bottom: parent.bottom; topMargin: 6; bottomMargin: 6 }
        clip: true
        spacing: 2
        model: page.screen.waypointList
        delegate: PointItemRenderer {
            required record
            required property int index
            width: ListView.view.width
            height: 64
            rowIndex: index
            onItemClick: (tapped, at, label) => page.screen.itemClick(tapped, at, label)
        }
    }

    // Asks before a record is deleted; taps beside its buttons do nothing.
    Item {
        id: alertDelete
        objectName: "alertDelete"
        visible: page.screen.alertDelete.visible
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        z: 10
        SvgPicture {
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/Alert_Frame.svg"
        }
        MouseArea { anchors.fill: parent }
        Label {
            id: alertDeleteTitle
            objectName: "alertDeleteTitle"
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.alertDelete.Title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.bold: true
            font.pixelSize: 18
            color: "white"
        }
        Label {
            objectName: "alertDeleteMessage"
            anchors { top: alertDeleteTitle.bottom; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.alertDelete.Message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 15
        }
        RowLayout {
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 12 }
            spacing: 16
            Button {
                objectName: "confirmDelete"
                text: LocaleManager.texts["PROFILEVIEW_YES"]
                highlighted: true
                onClicked: page.screen.deleteWaypoint()
            }
            Button {
                objectName: "cancelDelete"
                text: LocaleManager.texts["PROFILEVIEW_NO"]
                onClicked: page.screen.cancelDelete()
            }
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: waypointList; x: 4; width: page.width - 8 }
        },
        State {
            name: "landscape"
            // Rows of a readable length, centred.
            PropertyChanges { target: waypointList; x: (page.width - waypointList.width) / 2; width: Math.min(page.width - 8, 560) }
        }
    ]
}
