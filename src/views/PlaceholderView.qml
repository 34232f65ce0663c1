import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    objectName: "placeholderView"

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 24

        Label {
            objectName: "placeholderName"
            Layout.alignment: Qt.AlignHCenter
            text: screen.screenName
            textFormat: Text.PlainText
            font.pixelSize: 22
        }
        RoundButton {
            objectName: "placeholderBack"
            Layout.alignment: Qt.AlignHCenter
            text: "\u2190"
            font.pixelSize: 24
            onClicked: screen.backToMenu()
        }
    }
}
