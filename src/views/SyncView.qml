pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The stored sync sets under the two upload rows; `screen` is the SyncView.
Item {
    id: page
    objectName: "SyncView"
    required property SyncView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.backButton()
        }
    }

    // The busy indicator, then the search.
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
                text: page.screen.srcTxt
                // Dark on the field's light ground, not in the bar's white.
                color: "#12405e"
                Layout.preferredWidth: 150
                onTextEdited: page.screen.srcTxt = text
                onAccepted: page.screen.search()
            }
            ToolButton {
                objectName: "searchIcon"
                text: "\u2315"
                font.pixelSize: 20
                enabled: !(page.screen.calls.busy && page.screen.calls.pending("srcTxt"))
                onClicked: page.screen.search()
            }
        }
    }

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    ListView {
        id: list
        objectName: "WayPointsSync"
        anchors { top: parent.top; bottom: parent.bottom; topMargin: 6; bottomMargin: 6 }
        clip: true
        spacing: 2
        model: page.screen.WayPointsSync
        delegate: SyncRenderer {
            id: rowItem
            required record
            width: ListView.view.width
            height: 64
            // An upload row waits for its upload and the list it brings.
            enabled: !(rowItem.logic.uploadWaypoints && page.screen.calls.busy && page.screen.calls.pending("ADDSYNC"))
                     && !(rowItem.logic.uploadRoutes && page.screen.calls.busy && page.screen.calls.pending("ADDSYNCROUTE"))
            onItemClick: (tapped) => page.screen.itemClick(tapped)
        }
    }

    Alert {
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        z: 10
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: list; x: 4; width: page.width - 8 }
        },
        State {
            name: "landscape"
            // Rows of a readable length, centred.
            PropertyChanges { target: list; x: (page.width - list.width) / 2; width: Math.min(page.width - 8, 560) }
        }
    ]
}
