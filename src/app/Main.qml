import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    width: 360
    height: 640
    visible: true
    title: "Tidewise Corvale"
    Material.theme: Material.Light
    Material.accent: Material.Teal

    Label {
        anchors.centerIn: parent
        text: "Tidewise Corvale"
    }
}
