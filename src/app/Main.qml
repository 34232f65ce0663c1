import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvale 1.0

// The first frame draws only the launch picture: the bar and the error panel
// are compiled and made when the first screen comes.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 360
    height: 640
    visible: true
    title: "Tidewise Corvale"
    Material.theme: Material.Light
    Material.accent: Material.Teal

    // Given by whoever loads the window.
    required property ScreenStack screens
    required property AlertLogic storageAlert
    // The launch picture's address: its holder belongs to the app, a layer
    // above this module's types.
    required property url splashSource

    header: Loader {
        active: window.screens.current !== null
        visible: active && window.screens.current.actionBarVisible
        Component.onCompleted: setSource("ActionBar.qml", { screens: window.screens })
    }

    // The screen stack puts the shown screen's layout in here.
    Item {
        id: screenHost
        objectName: "screenHost"
        anchors.fill: parent
    }

    // A handler's failure, over whichever screen is shown.
    Loader {
        z: 50
        anchors.centerIn: parent
        width: Math.min(window.width - 32, 420)
        height: 200
        active: window.screens.current !== null
        Component.onCompleted: setSource("ErrorPanel.qml", { screens: window.screens })
    }

    // Stored data that could not be read or written, over any screen; made
    // only when there is something to tell.
    Loader {
        z: 60
        anchors.centerIn: parent
        active: window.storageAlert.visible
        Component.onCompleted: setSource("StoragePanel.qml", { logic: window.storageAlert })
    }

    // The launch picture, until the first screen is ready.
    Image {
        objectName: "launchPicture"
        z: 100
        anchors.fill: parent
        visible: window.screens.current === null
        // Decoded at the window's size (not the item's, which layout sets
        // more than once), by the app's own reader when it has one. One
        // binding of both, so a resize decodes once; the lint types Qt.size()
        // as a QSizeF, which the property takes.
        source: window.splashSource
        sourceSize: Qt.size(window.width, window.height) // qmllint disable type
        fillMode: Image.Stretch
    }
}
