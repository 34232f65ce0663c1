pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The harbour list, nearest first; `screen` is the PortsWayPointView.
Item {
    id: page
    objectName: "PortsWayPointView"
    required property PortsWayPointView screen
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

    // The busy indicator, then the search input with its picture.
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
            TextField {
                id: srcTxt
                objectName: "srcTxt"
                Layout.preferredWidth: page.screen.portrait ? 120 : 220
                text: page.screen.srcTxt
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: page.screen.srcTxt = text
                onAccepted: page.screen.search()
            }
            ToolButton {
                objectName: "searchButton"
                enabled: !page.screen.searching
                icon.source: "qrc:/Corvale/resources/images/search.svg"
                icon.color: "transparent"
                onClicked: page.screen.search()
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
        id: portList
        objectName: "portList"
        anchors { top: parent.top; bottom: parent.bottom; topMargin: 6; bottomMargin: 6 }
        clip: true
        spacing: 2
        model: page.screen.portList
        delegate: PortWayPointItemRenderer {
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
            PropertyChanges { target: portList; x: 4; width: page.width - 8 }
        },
        State {
            name: "landscape"
            // Rows of a readable length, centred.
            PropertyChanges { target: portList; x: (page.width - portList.width) / 2; width: Math.min(page.width - 8, 560) }
        }
    ]
}
