import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The terms notice over the common background; `view` is the EulaView.
Page {
    id: page
    objectName: "EulaView"
    title: view.title
    state: width > height ? "landscape" : "portrait"

    header: ToolBar {
        background: Rectangle { color: "#0a2e4a" }
        Label {
            anchors.centerIn: parent
            text: page.title
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
    }

    Image {
        id: bg
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectCrop
    }

    Item {
        id: alert3
        objectName: "alert3"
        Image {
            id: sfondoAlert3
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/sfondoAlert3.svg"
            sourceSize: Qt.size(width, height)
        }
        ScrollView {
            id: textArea
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 20 }
            clip: true
            Label {
                id: textMessage3
                objectName: "textMessage3"
                width: textArea.availableWidth
                text: LocaleManager.getString("MENUVIEW_READ_ACCEPT_DESC")
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 16
            }
        }
        Label {
            id: link
            objectName: "link"
            anchors { top: textArea.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 8 }
            text: view.linkText
            color: "#f5b942"
            font.underline: true
            font.pixelSize: 15
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: view.openTerms()
            }
        }
        Button {
            id: goOn
            objectName: "goOn"
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 16 }
            text: LocaleManager.getString("MENUVIEW_READ_ACCEPT")
            highlighted: true
            onClicked: view.goOn()
        }
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: alert3; x: page.width * 0.05; y: page.height * 0.08; width: page.width * 0.9; height: page.height * 0.8 }
            PropertyChanges { target: textArea; height: alert3.height * 0.62 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: alert3; x: 12; y: 12; width: page.width * 0.7; height: page.height - 24 }
            PropertyChanges { target: textArea; height: alert3.height * 0.5 }
        }
    ]
}
