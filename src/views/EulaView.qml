import QtQuick
import QtQuick.Controls
import Corvale 1.0

// The terms notice over the common background; `screen` is the EulaView.
Item {
    id: page
    objectName: "EulaView"
    required property EulaView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    SvgPicture {
        id: bg
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Item {
        id: alert3
        objectName: "alert3"
        SvgPicture {
            id: sfondoAlert3
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/sfondoAlert3.svg"
        }
        ScrollView {
            id: textArea
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 20 }
            clip: true
            Label {
                id: textMessage3
                objectName: "textMessage3"
                width: textArea.availableWidth
                text: LocaleManager.texts["MENUVIEW_READ_ACCEPT_DESC"]
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 16
            }
        }
        Label {
            id: link
            objectName: "link"
            anchors { top: textArea.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 24 }
            text: page.screen.linkText
            color: "#f5b942"
            font.underline: true
            font.pixelSize: 15
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: page.screen.openTerms()
            }
        }
        Button {
            id: goOn
            objectName: "goOn"
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 16 }
            text: LocaleManager.texts["MENUVIEW_READ_ACCEPT"]
            highlighted: true
            onClicked: page.screen.goOn()
        }
    }

    states: [
        State {
            name: "portrait"
            // The panel fits its notice, up to most of the screen, and scrolls beyond.
            PropertyChanges { target: alert3; x: page.width * 0.05; y: (page.height - alert3.height) / 2; width: page.width * 0.9; height: textArea.height + 170 }
            PropertyChanges { target: textArea; height: Math.min(textMessage3.implicitHeight, page.height * 0.84 - 170) }
        },
        State {
            name: "landscape"
            PropertyChanges { target: alert3; x: 12; y: 12; width: page.width * 0.7; height: page.height - 24 }
            PropertyChanges { target: textArea; height: Math.min(textMessage3.implicitHeight, alert3.height * 0.5) }
        }
    ]
}
