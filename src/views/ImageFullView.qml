pragma ComponentBehavior: Bound

import QtQuick
import Corvale 1.0

// The picture alone, fitted to the screen with its aspect kept, under its
// description as the title; `screen` is the ImageFullView.
Item {
    id: page
    objectName: "ImageFullView"
    required property ImageFullView screen

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.backButton()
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
