pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// A category's shared points, nearest first, with the search in the action
// bar; `screen` is the GroupWayPointView.
Item {
    id: page
    objectName: "GroupWayPointView"
    required property GroupWayPointView screen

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

    // The search input and its picture, then the busy indicator.
    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            TextField {
                id: searchInput
                objectName: "searchInput"
                Layout.preferredWidth: Math.min(page.width / 2, 260)
                color: "white"
                placeholderTextColor: "#b0c4d4"
                enabled: !page.screen.calls.busy
                onAccepted: page.screen.search(text)
            }
            ToolButton {
                objectName: "searchButton"
                text: "\u2315"
                font.pixelSize: 20
                enabled: !page.screen.calls.busy
                onClicked: page.screen.search(searchInput.text)
            }
            BusyIndicator {
                objectName: "busy"
                visible: page.screen.calls.busy
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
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
        objectName: "pointList"
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 6; bottomMargin: 6 }
        width: Math.min(page.width - 8, 560)
        clip: true
        spacing: 2
        model: page.screen.pointList
        delegate: GroupWayPointItemRenderer {
            required record
            width: ListView.view.width
            onItemClick: (tapped) => page.screen.itemClick(tapped)
        }
    }

    Alert {
        objectName: "panel"
        logic: page.screen.panel
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        z: 10
    }
}
