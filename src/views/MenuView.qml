pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The main menu's tiles and panels; `screen` is the MenuView.
Item {
    id: page
    objectName: "MenuView"
    required property MenuView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    // The menu's one action bar control.
    property Component actionBarContent: Component {
        ToolButton {
            objectName: "resetScale"
            visible: page.screen.resetScaleVisible
            text: "1:1"
            onClicked: page.screen.resetScale()
        }
    }

    SvgPicture {
        id: bg
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    // All sixteen tiles fit on the screen: four rows in portrait, two in landscape.
    Grid {
        id: tiles
        anchors.fill: parent
        anchors.margins: 6
        columns: page.state === "landscape" ? 8 : 4
        readonly property int rows: Math.ceil(16 / columns)
        readonly property real cellWidth: Math.floor(width / columns)
        readonly property real cellHeight: Math.floor(height / rows)

        Repeater {
            model: [
                { name: "menu1", handler: "addButton", key: "MENUVIEW_ADDPOINT", picture: "add" },
                { name: "menu2", handler: "navigateButton", key: "MENUVIEW_WAYPOINTS", picture: "navigate" },
                { name: "menu3", handler: "syncButton", key: "MENUVIEW_SYNCWAYPOINTS", picture: "sync" },
                { name: "menu4", handler: "mapsButton", key: "MENUVIEW_MAPS", picture: "map" },
                { name: "menu5", handler: "image1_clickHandler", key: "MENUVIEW_PICTURE", picture: "camera" },
                { name: "menu6", handler: "profileButton", key: "MENUVIEW_PROFILE", picture: "profile" },
                { name: "menu7", handler: "settingsButton", key: "MENUVIEW_SETTINGS", picture: "setting" },
                { name: "menu8", handler: "groupButton", key: "MENUVIEW_GROUP", picture: "group" },
                { name: "menu9", handler: "preloadMap", key: "MENUVIEW_DOWNLOAD_MAP", picture: "loadMap" },
                { name: "menu10", handler: "morseButton", key: "MENUVIEW_MORSE", picture: "morse" },
                { name: "menu11", handler: "ports", key: "MENUVIEW_HARBORS", picture: "port" },
                { name: "menu12", handler: "anchorAlert", key: "MENUVIEW_ANCHOR_ALERT", picture: "alert" },
                { name: "menu13", handler: "exitApplication", key: "MENUVIEW_EXIT", picture: "exit" },
                { name: "menu14", handler: "mail", key: "PROFILEVIEW_MAIL", picture: "contact" },
                { name: "menu15", handler: "moonClickHandler", key: "MENUVIEW_MOON", picture: "luna" },
                { name: "menu16", handler: "goToManual", key: "MENUVIEW_MANUAL", picture: "help" }
            ]
            delegate: ItemDelegate {
                id: tile
                required property var modelData
                objectName: modelData.name
                width: tiles.cellWidth
                height: tiles.cellHeight
                padding: 4
                onClicked: page.screen[modelData.handler]()
                // No ids inside: the delegate's content is deferred.
                contentItem: Item {
                    readonly property real pictureSide: Math.min(width * 0.7, height * 0.55)
                    SvgPicture {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.verticalCenter
                        anchors.bottomMargin: -height * 0.15
                        width: parent.pictureSide
                        height: width
                        source: "qrc:/Corvale/resources/images/" + tile.modelData.picture + ".svg"
                    }
                    Label {
                        anchors { top: parent.verticalCenter; topMargin: parent.pictureSide * 0.15 + 4; left: parent.left; right: parent.right }
                        horizontalAlignment: Text.AlignHCenter
                        text: LocaleManager.texts[tile.modelData.key]
                        color: "white"
                        height: 32
                        font.pixelSize: 12
                        // Long words shrink rather than break inside the tile.
                        wrapMode: Text.WordWrap
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                        verticalAlignment: Text.AlignTop
                    }
                }
            }
        }
    }

    // Message panel of the two reminders.
    Alert {
        id: alert
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        ToolButton {
            objectName: "closeAlert"
            anchors { top: parent.top; right: parent.right }
            text: "\u2715"
            onClicked: page.screen.closeAlert()
        }
    }

    // Rate panel; taps on it answer only through its two buttons.
    Item {
        id: alert2
        objectName: "alert2"
        visible: page.screen.alert2.visible
        width: Math.min(page.width - 32, 420)
        height: 220
        SvgPicture {
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/Alert_Frame.svg"
        }
        MouseArea { anchors.fill: parent }
        Label {
            id: alertTitle2
            objectName: "alertTitle2"
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.alert2.Title
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18
            color: "white"
        }
        Label {
            id: textMessage2
            objectName: "textMessage2"
            anchors { top: alertTitle2.bottom; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.alert2.Message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 15
        }
        RowLayout {
            id: rateButtons
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 12 }
            spacing: 16
            Button {
                objectName: "rateButton"
                text: LocaleManager.texts["PROFILEVIEW_YES"]
                highlighted: true
                onClicked: page.screen.rate()
            }
            Button {
                objectName: "notNowButton"
                text: LocaleManager.texts["PROFILEVIEW_NO"]
                onClicked: page.screen.notNow()
            }
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: alert2; x: (page.width - alert2.width) / 2; y: page.height - alert2.height - 24 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: alert2; x: page.width - alert2.width - 16; y: 16 }
        }
    ]
}
