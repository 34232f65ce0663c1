import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of the waypoint and route list; its parts and the label each
// part's tap sends come from the row's logic.
Item {
    id: row
    property QtObject record
    property int rowIndex: -1
    // Bubbles up to the list: the row's record, its index and the part's label.
    signal itemClick(QtObject record, int index, string label)

    readonly property PointItemLogic logic: PointItemLogic { record: row.record }
    implicitHeight: 64

    function tap(part: string) {
        row.itemClick(row.record, row.rowIndex, logic.labelOf(part))
    }

    // Any part but the two controls selects the row.
    MouseArea {
        anchors.fill: parent
        onClicked: row.tap("sfondo")
    }

    Item {
        id: background
        anchors.fill: parent
        anchors.margins: 3
        SvgPicture {
            id: sfondo1
            objectName: "sfondo1"
            visible: !row.logic.route
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowStart.svg"
        }
        SvgPicture {
            id: sfondo2
            objectName: "sfondo2"
            visible: !row.logic.route
            anchors { left: sfondo1.right; right: sfondo3.left; top: parent.top; bottom: parent.bottom }
            source: "qrc:/Corvale/resources/images/rowMiddle.svg"
        }
        SvgPicture {
            id: sfondo3
            objectName: "sfondo3"
            visible: !row.logic.route
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowEnd.svg"
        }
        SvgPicture {
            id: sfondoRoute1
            objectName: "sfondoRoute1"
            visible: row.logic.route
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowRouteStart.svg"
        }
        SvgPicture {
            id: sfondoRoute2
            objectName: "sfondoRoute2"
            visible: row.logic.route
            anchors { left: sfondoRoute1.right; right: sfondoRoute3.left; top: parent.top; bottom: parent.bottom }
            source: "qrc:/Corvale/resources/images/rowRouteMiddle.svg"
        }
        SvgPicture {
            id: sfondoRoute3
            objectName: "sfondoRoute3"
            visible: row.logic.route
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowRouteEnd.svg"
        }
    }

    SvgPicture {
        id: sfondo
        objectName: "sfondo"
        visible: row.logic.placeholder
        anchors.centerIn: parent
        height: parent.height - 14
        width: height
        source: "qrc:/Corvale/resources/images/add.svg"
    }

    SvgPicture {
        id: sync
        objectName: "sync"
        visible: !row.logic.placeholder && row.logic.synced
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 28
        height: 28
        source: "qrc:/Corvale/resources/images/synced.svg"
    }
    SvgPicture {
        id: syncRed
        objectName: "syncRed"
        visible: !row.logic.placeholder && !row.logic.synced
        anchors.fill: sync
        source: "qrc:/Corvale/resources/images/notSynced.svg"
    }

    Label {
        id: descrizione
        objectName: "descrizione"
        visible: !row.logic.placeholder
        anchors { left: sync.right; leftMargin: 10; right: modifica.left; rightMargin: 6; top: parent.top; topMargin: 10 }
        text: row.logic.descrizione
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 17
        font.bold: true
    }
    Label {
        id: distanza
        objectName: "distanza"
        visible: !row.logic.placeholder
        anchors { left: descrizione.left; right: descrizione.right; top: descrizione.bottom; topMargin: 2 }
        text: row.logic.distanza
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#d8e8f2"
        font.pixelSize: 14
    }

    SvgPicture {
        id: modifica
        objectName: "modifica"
        visible: !row.logic.placeholder
        anchors { right: del.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
        width: 40
        height: 40
        source: "qrc:/Corvale/resources/images/edit.svg"
        MouseArea {
            anchors.fill: parent
            enabled: modifica.visible
            onClicked: row.tap("modifica")
        }
    }
    SvgPicture {
        id: del
        objectName: "del"
        visible: !row.logic.placeholder
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: 40
        height: 40
        source: "qrc:/Corvale/resources/images/delete.svg"
        MouseArea {
            anchors.fill: parent
            enabled: del.visible
            onClicked: row.tap("del")
        }
    }
}
