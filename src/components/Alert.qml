import QtQuick
import QtQuick.Controls
import Corvale 1.0

// A framed title and message over the screen; a tap hides it.
Item {
    id: root
    property AlertLogic logic: AlertLogic {}
    visible: logic.visible
    implicitWidth: 300
    implicitHeight: 180

    Item {
        id: alert
        objectName: "alert"
        anchors.fill: parent

        SvgPicture {
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/Alert_Frame.svg"
        }
        Label {
            id: alertTitle
            objectName: "alertTitle"
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16 }
            text: root.logic.Title
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18
            color: "white"
            elide: Text.ElideRight
        }
        Label {
            id: textMessage
            objectName: "textMessage"
            anchors { top: alertTitle.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            text: root.logic.Message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 15
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.logic.tap()
    }
}
