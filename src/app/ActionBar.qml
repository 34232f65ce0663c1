import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The bar above every screen that shows one, with the shown screen's title;
// a screen's layout may offer its own controls for the bar's right side as
// `actionBarContent`, and for its left side as `actionBarLeading`.
// Its colours are its own: the style's light bar under its white tool text
// left the title unreadable.
ToolBar {
    id: bar
    objectName: "actionBar"
    property string title: screens.current ? screens.current.title : ""
    property Component content: screens.currentItem && screens.currentItem.actionBarContent !== undefined
                                ? screens.currentItem.actionBarContent : null
    property Component leading: screens.currentItem && screens.currentItem.actionBarLeading !== undefined
                                ? screens.currentItem.actionBarLeading : null
    readonly property color barColor: "#12405e"
    readonly property color textColor: "white"
    // The screens' own bar controls draw in the bar's text colour too.
    palette.buttonText: textColor
    palette.windowText: textColor

    background: Rectangle {
        objectName: "actionBarBackground"
        implicitHeight: 48
        color: bar.barColor
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        Loader {
            sourceComponent: bar.leading
        }
        Label {
            objectName: "actionBarTitle"
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: bar.textColor
            font.pixelSize: 18
            Layout.fillWidth: true
        }
        Loader {
            sourceComponent: bar.content
        }
    }
}
