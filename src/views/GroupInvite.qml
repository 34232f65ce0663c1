pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// A group's join requests, one row each; `screen` is the GroupInvite.
Item {
    id: page
    objectName: "GroupInvite"
    required property GroupInvite screen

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
        BusyIndicator {
            objectName: "loading"
            visible: page.screen.calls.busy
            running: visible
            implicitWidth: 36
            implicitHeight: 36
        }
    }

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    ListView {
        id: listI
        objectName: "listI"
        anchors { top: parent.top; bottom: parent.bottom; topMargin: 6; bottomMargin: 6 }
        x: (page.width - width) / 2
        width: Math.min(page.width - 8, 560)
        clip: true
        spacing: 2
        model: page.screen.listI
        delegate: GroupInviteItemRenderer {
            required record
            width: ListView.view.width
            height: 64
            onControl: (request, name) => page.screen.rowClick(request, name)
        }
    }

    Alert {
        objectName: "alertPanel"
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
}
