import QtQuick
import QtQuick.Controls
import Corvale 1.0
import Corvale.Chart 1.0

// The elevation panel: a titled chart of the last samples; a tap enlarges
// it or brings it back.
Item {
    id: root
    property GraphicsDeepLogic logic: GraphicsDeepLogic {}
    width: 250
    height: 200
    opacity: 0.75
    scale: logic.panelScale

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "white"
        border.color: "#12405e"
        border.width: 2
    }
    Rectangle {
        id: titleBar
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: 28
        radius: 8
        color: "#12405e"
        Label {
            objectName: "elevationTitle"
            anchors.centerIn: parent
            text: LocaleManager.texts["MAPVIEW_ELEVATION"]
            color: "white"
            font.pixelSize: 14
            font.bold: true
        }
    }
    AreaChart {
        id: linechart
        objectName: "linechart"
        anchors { top: titleBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
        model: root.logic.chartData
        valueRole: "elevation"
        strokeColor: "#1d6fb8"
        fillColor: "#6e1d6fb8"
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.logic.tap()
    }
}
