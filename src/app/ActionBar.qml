import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The bar above every screen that shows one; a screen's layout may offer
// its own controls for the bar's right side as `actionBarContent`.
ToolBar {
    id: bar
    property string title
    property Component content

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        Label {
            objectName: "actionBarTitle"
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 18
            Layout.fillWidth: true
        }
        Loader {
            sourceComponent: bar.content
        }
    }
}
