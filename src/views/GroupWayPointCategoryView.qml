pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// A group's waypoint categories; `screen` is the GroupWayPointCategoryView.
Item {
    id: page
    objectName: "GroupWayPointCategoryView"
    required property GroupWayPointCategoryView screen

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

    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            BusyIndicator {
                objectName: "busy"
                visible: page.screen.calls.busy
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            ToolButton {
                objectName: "consoleCategory"
                visible: page.screen.consoleVisible
                icon.source: "qrc:/Corvale/resources/images/setting.svg"
                icon.color: "transparent"
                onClicked: page.screen.consoleCategory()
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
        id: categoryList
        objectName: "categoryList"
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 6; bottomMargin: 6 }
        width: Math.min(page.width - 8, 560)
        clip: true
        spacing: 2
        model: page.screen.categoryList
        delegate: GroupWaypointCategoryItemRenderer {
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
