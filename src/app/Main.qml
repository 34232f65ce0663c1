import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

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

    header: Loader {
        active: screens.current !== null
        visible: active && screens.current.actionBarVisible
        source: "ActionBar.qml"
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
        active: screens.current !== null
        source: "ErrorPanel.qml"
    }

    // Stored data that could not be read or written, over any screen; made
    // only when there is something to tell.
    Loader {
        z: 60
        anchors.centerIn: parent
        active: storageAlert.visible
        source: "StoragePanel.qml"
    }

    // The launch picture, until the first screen is ready.
    Image {
        objectName: "launchPicture"
        z: 100
        anchors.fill: parent
        visible: screens.current === null
        // Decoded at the window's size (not the item's, which layout sets
        // more than once), by the app's own reader when it has one. One
        // binding of both, so a resize decodes once; the lint types Qt.size()
        // as a QSizeF, which the property takes.
        source: splash.shownSource
        sourceSize: Qt.size(window.width, window.height) // qmllint disable type
        fillMode: Image.Stretch
    }
}
