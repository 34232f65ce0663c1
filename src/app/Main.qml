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

    // A handler's failure, over whichever screen is shown.
    Loader {
        z: 50
        anchors.centerIn: parent
        width: Math.min(window.width - 32, 420)
        height: 200
        active: screens.current !== null
        sourceComponent: C.Alert {
            objectName: "errorAlert"
            logic: screens.current.errorAlert
        }
    }

    // Stored data that could not be read or written, over any screen.
    C.Alert {
        objectName: "storageAlert"
        z: 60
        anchors.centerIn: parent
        logic: storageAlert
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
