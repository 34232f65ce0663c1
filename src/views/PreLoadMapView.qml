pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The chart area download; `screen` is the PreLoadMapView.
Item {
    id: page
    objectName: "PreLoadMapView"
    required property PreLoadMapView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    // Back to the main menu, and the quick menu.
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

    // The busy indicator and the two callouts' buttons.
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
                objectName: "mapsButton"
                icon.source: "qrc:/Corvale/resources/images/map.svg"
                icon.color: "transparent"
                onClicked: page.screen.frame.mapsCOOpen = true
            }
            ToolButton {
                objectName: "toolButton"
                icon.source: "qrc:/Corvale/resources/images/loadMap.svg"
                icon.color: "transparent"
                onClicked: page.screen.frame.toolCOOpen = true
            }
        }
    }

    // A framed question with its buttons; taps answer only through them.
    component ChoicePanel: Item {
        id: panel
        required property AlertLogic logic
        property string titleName
        property string messageName
        default property alias buttons: row.data
        visible: panel.logic.visible
        width: Math.min(page.width - 32, 420)
        height: 220
        z: 11
        SvgPicture {
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/Alert_Frame.svg"
        }
        MouseArea { anchors.fill: parent }
        Label {
            id: panelTitle
            objectName: panel.titleName
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16 }
            text: panel.logic.Title
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18
            color: "white"
            elide: Text.ElideRight
        }
        Label {
            objectName: panel.messageName
            anchors { top: panelTitle.bottom; left: parent.left; right: parent.right; bottom: row.top; margins: 16 }
            text: panel.logic.Message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 15
        }
        RowLayout {
            id: row
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 12 }
            spacing: 16
        }
    }

    MapFrame {
        id: mapFrame
        objectName: "mapFrame"
        anchors.fill: parent
        logic: page.screen.frame

        // The screen's instruments and tools lie inside the frame, under its alert.
        // Direction and speed, scaled up on a large screen.
        Flow {
            id: navigationInfo
            objectName: "navigationInfo"
            anchors { top: parent.top; left: parent.left; margins: 6 }
            spacing: 6
            scale: page.screen.instrumentsScale
            transformOrigin: Item.TopLeft
            Rectangle {
                objectName: "groupDirection"
                visible: page.screen.groupDirectionVisible
                width: 76
                height: 34
                radius: 4
                color: "#b0122e44"
                Label {
                    objectName: "myDirection"
                    anchors.centerIn: parent
                    text: page.screen.frame.directionLabel
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 18
                    font.bold: true
                }
            }
            Rectangle {
                objectName: "groupSpeed"
                visible: page.screen.groupSpeedVisible
                width: 96
                height: 34
                radius: 4
                color: "#b0122e44"
                Label {
                    anchors.centerIn: parent
                    text: page.screen.speedText
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 18
                    font.bold: true
                }
            }
        }

        SvgPicture {
            id: bussola
            objectName: "bussola"
            anchors { top: parent.top; right: parent.right; margins: 6 }
            width: 72 * page.screen.roseScale
            height: width
            source: "qrc:/Corvale/resources/images/bussola.svg"
        }
        RoseTurn {
            logic: page.screen.bussola
            rose: bussola
        }

        Column {
            id: sideButtons
            anchors { right: parent.right; top: bussola.bottom; margins: 6 }
            spacing: 6
            RoundButton {
                objectName: "ZoomIn"
                text: "+"
                font.pixelSize: 20
                onClicked: mapFrame.map.zoomIn()
            }
            RoundButton {
                objectName: "ZoomOut"
                text: "\u2212"
                font.pixelSize: 20
                onClicked: mapFrame.map.zoomOut()
            }
            RoundButton {
                objectName: "helpYouTube"
                icon.source: "qrc:/Corvale/resources/images/help.svg"
                icon.color: "transparent"
                onClicked: page.screen.helpYouTube_clickHandler()
            }
        }

        // The drawn area's diagonal and what can be done with it.
        Column {
            id: selection
            anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
            spacing: 6
            Label {
                objectName: "dinstanceSelected"
                visible: text !== ""
                text: page.screen.dinstanceSelected
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 16
                font.bold: true
                style: Text.Outline
                styleColor: "#0a2e4a"
            }
            Row {
                spacing: 8
                Button {
                    objectName: "botPreLoad"
                    visible: page.screen.botPreLoadVisible
                    text: LocaleManager.texts["PRELOADMAPVIEW_DOWNLOAD"]
                    highlighted: true
                    onClicked: page.screen.botPreLoad_clickHandler()
                }
                Button {
                    objectName: "botClear"
                    visible: page.screen.botClearVisible
                    text: LocaleManager.texts["PRELOADMAPVIEW_CLEAR"]
                    onClicked: page.screen.botClear_clickHandler()
                }
                Button {
                    objectName: "botStopD"
                    visible: page.screen.botStopDVisible
                    text: LocaleManager.texts["PRELOADMAPVIEW_STOP"]
                    onClicked: page.screen.botStopD_clickHandler()
                }
            }
        }
    }

    // Progress of the download, with its stop button.
    Rectangle {
        id: panelDownload
        objectName: "panelDownload"
        visible: page.screen.panelDownloadVisible
        height: 96
        radius: 6
        color: "#e0122e44"
        z: 5
        ColumnLayout {
            anchors { fill: parent; margins: 10 }
            spacing: 4
            Label {
                text: LocaleManager.texts["PRELOADMAPVIEW_DOWNLOADING"]
                color: "white"
                font.bold: true
            }
            ProgressBar {
                objectName: "progressbar"
                from: 0
                to: 100
                value: page.screen.run.valueProgressBar
                Layout.fillWidth: true
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "tileInfo"
                    text: page.screen.run.tileInfo
                    textFormat: Text.PlainText
                    color: "white"
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "Stop"
                    text: LocaleManager.texts["PRELOADMAPVIEW_STOP"]
                    onClicked: page.screen.stopDownload()
                }
            }
        }
    }

    MapTypeCallout {
        logic: page.screen.frame
        x: page.width - width - 4
        y: 0
    }

    MapToolCallout {
        logic: page.screen.frame
        x: page.width - width - 4
        y: 0
        ItemDelegate {
            objectName: "tbb"
            width: 220
            text: LocaleManager.texts["MAPVIEW_DROW"]
            highlighted: page.screen.isDrawArea && !page.screen.addToMap
            onClicked: page.screen.tbb_clickHandler()
        }
        ItemDelegate {
            objectName: "asb"
            visible: page.screen.asbVisible
            width: 220
            text: LocaleManager.texts["MAPVIEW_ADDMAP"]
            highlighted: page.screen.isDrawArea && page.screen.addToMap
            onClicked: page.screen.asb_clickHandler()
        }
        ItemDelegate {
            objectName: "rsb"
            width: 220
            text: LocaleManager.texts["MAPVIEW_RESUME"]
            onClicked: page.screen.rsb_clickHandler()
        }
        ItemDelegate {
            objectName: "centreButton"
            width: 220
            text: LocaleManager.texts["MAPVIEW_CURRENT"]
            onClicked: page.screen.centreButton()
        }
        ItemDelegate {
            objectName: "instrumentsButton"
            width: 220
            text: LocaleManager.texts["MAPVIEW_DIRECTION"] + " / " + LocaleManager.texts["MAPVIEW_SPEED"]
            onClicked: page.screen.instrumentsButton()
        }
    }

    ChoicePanel {
        id: alert2
        objectName: "alert2"
        logic: page.screen.alert2
        titleName: "alertTitle2"
        messageName: "textMessage2"
        Button {
            objectName: "startButton"
            text: LocaleManager.texts["PRELOADMAPVIEW_EXE"]
            highlighted: true
            onClicked: page.screen.startDownload()
        }
        Button {
            objectName: "cancelButton"
            text: LocaleManager.texts["PRELOADMAPVIEW_CLEAR"]
            onClicked: page.screen.cancelDownload()
        }
    }

    ChoicePanel {
        id: alert3
        objectName: "alert3"
        logic: page.screen.alert3
        titleName: "alertTitle3"
        messageName: "textMessage3"
        Button {
            objectName: "closeButton3"
            text: "\u2715"
            onClicked: page.screen.closeAlert3()
        }
        Button {
            objectName: "leaveButton3"
            text: LocaleManager.texts["BACK"]
            onClicked: page.screen.backButton()
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: panelDownload; x: 8; y: page.height - panelDownload.height - 8; width: page.width - 16 }
            PropertyChanges { target: alert2; x: (page.width - alert2.width) / 2; y: (page.height - alert2.height) / 2 }
            PropertyChanges { target: alert3; x: (page.width - alert3.width) / 2; y: (page.height - alert3.height) / 2 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: panelDownload; x: page.width - panelDownload.width - 8; y: page.height - panelDownload.height - 8; width: Math.min(page.width / 2, 420) }
            PropertyChanges { target: alert2; x: page.width - alert2.width - 16; y: 16 }
            PropertyChanges { target: alert3; x: page.width - alert3.width - 16; y: 16 }
        }
    ]
}
