import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One row of the route editor's point list: its three background pictures,
// the point's place and name over its leg. It takes no taps: the list does.
Item {
    id: row
    property QtObject record
    // Its place in the list, from 0.
    property int idx: -1
    readonly property RouteItemLogic logic: RouteItemLogic { record: row.record; idx: row.idx }
    implicitHeight: 48

    SvgPicture {
        id: sfondoLista1
        objectName: "sfondoLista1"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 2 }
        width: 12
        source: "qrc:/Corvale/resources/images/rowRouteStart.svg"
    }
    SvgPicture {
        id: sfondoLista2
        objectName: "sfondoLista2"
        anchors { left: sfondoLista1.right; right: sfondoLista3.left; top: parent.top; bottom: parent.bottom; topMargin: 2; bottomMargin: 2 }
        source: "qrc:/Corvale/resources/images/rowRouteMiddle.svg"
    }
    SvgPicture {
        id: sfondoLista3
        objectName: "sfondoLista3"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom; margins: 2 }
        width: 12
        source: "qrc:/Corvale/resources/images/rowRouteEnd.svg"
    }

    Label {
        id: descrizione
        objectName: "descrizione"
        visible: row.logic.labelsVisible
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 10; rightMargin: 6; topMargin: 6 }
        text: row.logic.descrizione
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.bold: true
        font.pixelSize: 13
    }
    Label {
        id: distanza
        objectName: "distanza"
        visible: row.logic.labelsVisible
        anchors { left: descrizione.left; right: descrizione.right; top: descrizione.bottom; topMargin: 2 }
        text: row.logic.distanza
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#d8e8f2"
        font.pixelSize: 12
    }
}
