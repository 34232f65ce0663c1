import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import "../components" as C

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 360
    height: 640
    visible: true
    title: "Tidewise Corvale"
    Material.theme: Material.Light
    Material.accent: Material.Teal

    header: ActionBar {
        visible: screens.current !== null && screens.current.actionBarVisible
        title: screens.current ? screens.current.title : ""
        content: screens.currentItem && screens.currentItem.actionBarContent !== undefined
                 ? screens.currentItem.actionBarContent : null
    }

    // The screen stack puts the shown screen's layout in here.
    Item {
        id: screenHost
        objectName: "screenHost"
        anchors.fill: parent
    }

    // Stored data that could not be read or written, over any screen.
    C.Alert {
        objectName: "storageAlert"
        z: 50
        anchors.centerIn: parent
    }

    // The launch picture, until the first screen is ready.
    Image {
        objectName: "launchPicture"
        z: 100
        anchors.fill: parent
        visible: screens.current === null
        source: splash.source
        fillMode: Image.Stretch
    }
}
