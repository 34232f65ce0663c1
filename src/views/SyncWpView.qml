pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// One stored set with its load and delete; `screen` is the SyncWpView.
Item {
    id: page
    objectName: "SyncWpView"
    required property SyncWpView screen

    property Component actionBarLeading: Component {
        BackButton {
            onClicked: page.screen.backButton()
        }
    }

    property Component actionBarContent: Component {
        BusyIndicator {
            objectName: "loading"
            visible: page.screen.calls.busy
            running: visible
            implicitWidth: 36
            implicitHeight: 36
        }
    }

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    component Caption: Label {
        textFormat: Text.PlainText
        color: "#d8e8f2"
        font.pixelSize: 14
        Layout.fillWidth: true
    }
    component Value: Label {
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 18
        font.bold: true
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.bottomMargin: 10
    }

    ColumnLayout {
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 24 }
        width: Math.min(page.width - 32, 480)
        spacing: 6

        Caption { objectName: "descrizioneCaption"; text: LocaleManager.texts["SYNCWPVIEW_LOAD"] }
        Value { objectName: "descrizione"; text: page.screen.descrizione }
        Caption { objectName: "dinsCaption"; text: LocaleManager.texts["SYNCWPVIEW_DATE"] }
        Value { objectName: "dins"; text: page.screen.dins }
        Caption { objectName: "countCaption"; visible: page.screen.count !== ""; text: LocaleManager.texts["MENUVIEW_WAYPOINTS"] }
        Value { objectName: "count"; visible: page.screen.count !== ""; text: page.screen.count }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            spacing: 16
            Button {
                objectName: "loadButton"
                text: "Load"
                highlighted: true
                enabled: !(page.screen.calls.busy && page.screen.calls.pending("load"))
                onClicked: page.screen.loadButton()
            }
            Button {
                objectName: "deleteButton"
                text: "Delete"
                enabled: !(page.screen.calls.busy && page.screen.calls.pending("delete"))
                onClicked: page.screen.deleteButton()
            }
        }
    }

    Alert {
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        z: 10
    }
}
