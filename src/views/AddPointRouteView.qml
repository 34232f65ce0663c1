pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The Create screen; `screen` is the AddPointRouteView. In portrait each
// button has its picture above it; in landscape only the buttons show.
Item {
    id: page
    objectName: "AddPointRouteView"
    required property AddPointRouteView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.back()
        }
    }

    SvgPicture {
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    ColumnLayout {
        id: actions
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 320)
        spacing: 16

        SvgPicture {
            id: waypointPicture
            objectName: "waypointPicture"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: actions.pictureSide
            Layout.preferredHeight: actions.pictureSide
            source: "qrc:/Corvale/resources/images/add.svg"
            MouseArea {
                anchors.fill: parent
                onClicked: page.screen.addPoint()
            }
        }
        Button {
            objectName: "waypointButton"
            Layout.fillWidth: true
            text: LocaleManager.texts["MENUVIEW_ADDWP"]
            highlighted: true
            onClicked: page.screen.addPoint()
        }
        SvgPicture {
            id: routePicture
            objectName: "routePicture"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.preferredWidth: actions.pictureSide
            Layout.preferredHeight: actions.pictureSide
            source: "qrc:/Corvale/resources/images/newRoute.svg"
            MouseArea {
                anchors.fill: parent
                onClicked: page.screen.addRoute()
            }
        }
        Button {
            objectName: "routeButton"
            Layout.fillWidth: true
            text: LocaleManager.texts["MAPVIEW_CREATEROUTE"]
            highlighted: true
            onClicked: page.screen.addRoute()
        }

        // Two pictures and two buttons fit in the height left.
        readonly property real pictureSide: Math.max(48, Math.min(120, (page.height - 220) / 2))
    }

    // No position yet: the reason a point was not added.
    Alert {
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
    }

    states: [
        State {
            name: "portrait"
        },
        State {
            name: "landscape"
            PropertyChanges { target: waypointPicture; visible: false }
            PropertyChanges { target: routePicture; visible: false }
        }
    ]
}
