pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Corvale 1.0

// A group picture alone, fitted to the screen with its aspect kept, under
// its description as the title; `screen` is the GroupImageFullView.
Item {
    id: page
    objectName: "GroupImageFullView"
    required property GroupImageFullView screen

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

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    BitmapPicture {
        objectName: "fullImage"
        anchors.fill: parent
        bitmap: page.screen.fullImage
    }
}
