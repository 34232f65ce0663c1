import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The bar above every screen that shows one, with the shown screen's title;
// a screen's layout may offer its own controls for the bar's right side as
// `actionBarContent`, and for its left side (a back control) as `actionBarLeading`.
// Its colours are its own: the style's light bar under its white tool text
// left the title unreadable.
ToolBar {
    id: bar
    objectName: "actionBar"
    required property ScreenStack screens
    property string title: screens.current ? screens.current.title : ""
    // A layout's bar controls are optional properties of its own root, which
    // no type declares: the stack hands the layout over as a plain item, and
    // Qt 6.4 has no way to name a QML-declared property on it. Unchecked here.
    // qmllint disable type
    property Component content: screens.currentItem && screens.currentItem.actionBarContent !== undefined
                                ? screens.currentItem.actionBarContent : null
    property Component leading: screens.currentItem && screens.currentItem.actionBarLeading !== undefined
                                ? screens.currentItem.actionBarLeading : null
    // qmllint enable type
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

    // Holds one of the layout's bar controls. A layout's components are bound
    // to the layout (so the lint sees the ids they use), and a Loader would
    // make them in a context of its own, which a bound component refuses:
    // each is made here in its own layout's context, and goes when the
    // layout's offer changes or the bar goes.
    component ControlSlot: Item {
        id: slot
        property Component offer
        property Item made: null
        property Component madeFrom: null
        implicitWidth: made ? made.implicitWidth : 0
        implicitHeight: made ? made.implicitHeight : 0
        onOfferChanged: remake()
        Component.onCompleted: remake()
        function remake() {
            if (offer === madeFrom)
                return;
            if (made)
                made.destroy();
            madeFrom = offer;
            made = offer ? offer.createObject(slot) as Item : null;
            if (made)
                made.anchors.fill = slot;
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.leading ? 0 : 12
        ControlSlot {
            offer: bar.leading
            visible: bar.leading !== null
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
        ControlSlot {
            offer: bar.content
        }
    }
}
