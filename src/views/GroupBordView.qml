pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The group's entries as tiles; `screen` is the GroupBordView.
Item {
    id: page
    objectName: "GroupBordView"
    required property GroupBordView screen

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

    // A picture over its label; a tap on either opens the entry.
    component Entry: Item {
        id: entry
        property string icon
        property string label
        signal tapped()
        implicitWidth: 140
        implicitHeight: 140
        SvgPicture {
            id: picture
            objectName: entry.objectName + "Image"
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
            width: 88
            height: 88
            source: "qrc:/Corvale/resources/images/" + entry.icon + ".svg"
            TapHandler { onTapped: entry.tapped() }
        }
        Label {
            objectName: entry.objectName + "Label"
            anchors { top: picture.bottom; topMargin: 6; left: parent.left; right: parent.right }
            horizontalAlignment: Text.AlignHCenter
            text: entry.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 16
            color: "white"
            TapHandler { onTapped: entry.tapped() }
        }
    }

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Flow {
        id: entries
        objectName: "entries"
        anchors.centerIn: parent
        // As many whole tiles a row as fit, up to all four, so the rows stay centred.
        readonly property int columns: Math.max(1, Math.min(4, Math.floor((page.width - 24 + spacing) / (140 + spacing))))
        width: columns * (140 + spacing) - spacing
        spacing: 16
        Entry {
            objectName: "chat"
            icon: "contact"
            label: LocaleManager.texts["GROUPBORDVIEW_LIVE"]
            onTapped: page.screen.chatClick()
        }
        Entry {
            objectName: "pictures"
            icon: "camera"
            label: LocaleManager.texts["GROUPIMAGEVIEW_IMAGE"]
            onTapped: page.screen.imageClick()
        }
        Entry {
            objectName: "waypoints"
            icon: "waypointMarker"
            label: LocaleManager.texts["MENUVIEW_WAYPOINTS"]
            onTapped: page.screen.waypointsClick()
        }
        Entry {
            objectName: "inviteControl"
            visible: page.screen.inviteVisible
            icon: "group"
            label: LocaleManager.texts["GROUPBORDVIEW_GROUP"]
            onTapped: page.screen.inviteClick()
        }
    }
}
