import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

Item {
    id: page
    objectName: "placeholderView"
    required property PlaceholderView screen

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 24

        Label {
            objectName: "placeholderName"
            Layout.alignment: Qt.AlignHCenter
            text: page.screen.screenName
            textFormat: Text.PlainText
            font.pixelSize: 22
        }
        RoundButton {
            objectName: "placeholderBack"
            Layout.alignment: Qt.AlignHCenter
            text: "\u2190"
            font.pixelSize: 24
            onClicked: page.screen.backToMenu()
        }
    }
}
