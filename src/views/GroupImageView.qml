pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The pictures of one group; `screen` is the GroupImageView.
Item {
    id: page
    objectName: "GroupImageView"
    required property GroupImageView screen
    state: page.screen.portrait ? "portrait" : "landscape"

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

    // The busy indicator, the search input with its picture, and the upload control.
    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            BusyIndicator {
                objectName: "loading"
                visible: page.screen.calls.busy
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            TextField {
                objectName: "srcTxt"
                Layout.preferredWidth: page.screen.portrait ? 110 : 220
                text: page.screen.srcTxt
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: page.screen.srcTxt = text
                onAccepted: page.screen.search()
            }
            ToolButton {
                objectName: "searchButton"
                enabled: !page.screen.calls.keys.includes("search")
                icon.source: "qrc:/Corvale/resources/images/search.svg"
                icon.color: "transparent"
                onClicked: page.screen.search()
            }
            ToolButton {
                objectName: "uploadButton"
                icon.source: "qrc:/Corvale/resources/images/camera.svg"
                icon.color: "transparent"
                onClicked: page.screen.uploadButton()
            }
        }
    }

    SvgPicture {
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    ListView {
        id: imageL
        objectName: "imageL"
        anchors { top: parent.top; bottom: parent.bottom; topMargin: 6; bottomMargin: 6 }
        clip: true
        spacing: 2
        model: page.screen.imageL
        delegate: ImageItemRenderer {
            required record
            width: ListView.view.width
            height: 64
            onItemClick: (tapped) => page.screen.itemClick(tapped)
        }
    }

    Alert {
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 180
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
            PropertyChanges { target: imageL; x: 4; width: page.width - 8 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: imageL; x: (page.width - imageL.width) / 2; width: Math.min(page.width - 8, 560) }
        }
    ]
}
