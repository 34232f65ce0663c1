pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The groups home; `screen` is the GroupMenuView. Six entries above the
// group list: two rows of three in portrait, one row in landscape.
Item {
    id: page
    objectName: "GroupMenuView"
    required property GroupMenuView screen
    state: page.screen.portrait ? "portrait" : "landscape"
    // The controls whose calls run (a list the lint cannot type).
    readonly property var pendingKeys: page.screen.calls.keys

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

    // The search in the title's place, then the busy indicator.
    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            TextField {
                id: srcTxt
                objectName: "srcTxt"
                Layout.preferredWidth: Math.max(120, Math.min(page.width - 200, 320))
                color: "#12405e"
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: page.screen.searchGroup(srcTxt.text)
            }
            ToolButton {
                objectName: "searchIcon"
                icon.source: "qrc:/Corvale/resources/images/search.svg"
                icon.color: "white"
                enabled: !page.pendingKeys.includes("srcTxt")
                onClicked: page.screen.searchGroup(srcTxt.text)
            }
            BusyIndicator {
                objectName: "loading"
                visible: page.screen.loading
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
        }
    }

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Grid {
        id: menu
        objectName: "menu"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 6 }
        readonly property real cellWidth: Math.floor(width / columns)
        readonly property real cellHeight: 78

        Repeater {
            model: [
                { name: "menu1", handler: "randomButton", key: "GROUPMENUVIEW_RANDOM", picture: "navigate" },
                { name: "menu2", handler: "favoritesButton", key: "GROUPMENUVIEW_FAVORITES", picture: "synced" },
                { name: "menu3", handler: "fullButton", key: "GROUPMENUVIEW_FULL", picture: "group" },
                { name: "menu4", handler: "profileButton", key: "GROUPMENUVIEW_PROFILE", picture: "profile" },
                { name: "menu5", handler: "createButton", key: "GROUPMENUVIEW_CREATE", picture: "add" },
                { name: "menu6", handler: "modifyButton", key: "GROUPMENUVIEW_MODIFY", picture: "edit" }
            ]
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                objectName: modelData.name
                width: menu.cellWidth
                height: menu.cellHeight
                padding: 2
                background: Rectangle {
                    radius: 6
                    color: entry.down ? "#40ffffff" : "transparent"
                }
                // An entry whose load runs starts nothing more.
                enabled: !page.pendingKeys.includes(modelData.name)
                onClicked: page.screen[modelData.handler]()
                contentItem: Item {
                    SvgPicture {
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
                        width: 40
                        height: 40
                        source: "qrc:/Corvale/resources/images/" + entry.modelData.picture + ".svg"
                    }
                    Label {
                        anchors { bottom: parent.bottom; left: parent.left; right: parent.right }
                        horizontalAlignment: Text.AlignHCenter
                        text: LocaleManager.texts[entry.modelData.key]
                        color: "white"
                        height: 28
                        font.pixelSize: 12
                        wrapMode: Text.WordWrap
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                    }
                }
            }
        }
    }

    ListView {
        id: groupList
        objectName: "groupList"
        anchors { top: menu.bottom; bottom: parent.bottom; topMargin: 6; bottomMargin: 6 }
        clip: true
        spacing: 2
        model: page.screen.groupList
        delegate: GroupItemRenderer {
            required record
            width: ListView.view.width
            height: 72
            onItemClick: tapped => page.screen.itemClick(tapped)
        }
    }

    Alert {
        id: alert
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        z: 10
        ToolButton {
            objectName: "closeAlert"
            anchors { top: parent.top; right: parent.right }
            text: "\u2715"
            onClicked: page.screen.alert.tap()
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: menu; columns: 3 }
            PropertyChanges { target: groupList; x: 4; width: page.width - 8 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: menu; columns: 6 }
            PropertyChanges { target: groupList; x: (page.width - groupList.width) / 2; width: Math.min(page.width - 8, 560) }
        }
    ]
}
