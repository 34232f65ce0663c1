pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// One group picture with its uploader's texts and, for the uploader or an
// administrator, its delete; `screen` is the GroupImageDetailView.
Item {
    id: page
    objectName: "GroupImageDetailView"
    required property GroupImageDetailView screen

    property Component actionBarLeading: Component {
        RowLayout {
            spacing: 0
            BackButton {
                onClicked: page.screen.backButton()
            }
            FastMenu {
                objectName: "baseMenu"
                navigator: page.screen
            }
        }
    }

    property Component actionBarContent: Component {
        RowLayout {
            spacing: 0
            BusyIndicator {
                objectName: "loading"
                visible: page.screen.calls.busy
                running: visible
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            ToolButton {
                objectName: "uploadButton"
                icon.source: "qrc:/Corvale/resources/images/camera.svg"
                icon.color: "transparent"
                onClicked: page.screen.uploadButton()
            }
        }
    }

    SvgPicture {
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    // The picture beside the texts when the screen is wide, above them when it is tall.
    GridLayout {
        id: content
        anchors { fill: parent; margins: 12 }
        columns: page.screen.portrait ? 1 : 2
        columnSpacing: 12
        rowSpacing: 12

        Rectangle {
            objectName: "imageFrame"
            color: "#40000000"
            radius: 4
            Layout.fillWidth: page.screen.portrait
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            Layout.preferredWidth: page.screen.portrait ? content.width : Math.min(content.height, content.width * 0.55)
            BitmapPicture {
                id: imageData
                objectName: "imageData"
                anchors { fill: parent; margins: 4 }
                bitmap: page.screen.imageLoaded
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.screen.imageClick()
            }
        }

        Rectangle {
            color: "#f4ffffff"
            radius: 4
            Layout.fillWidth: true
            Layout.preferredHeight: texts.implicitHeight + 24
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                id: texts
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                GridLayout {
                    columns: 2
                    columnSpacing: 12
                    rowSpacing: 4
                    Layout.fillWidth: true

                    Label { text: LocaleManager.texts["GROUPIMAGEDETAILVIEW_NICKNAME"] }
                    Label {
                        objectName: "nicknameData"
                        Layout.fillWidth: true
                        text: page.screen.nicknameData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.bold: true
                    }
                    Label { text: LocaleManager.texts["GROUPIMAGEDETAILVIEW_DESC"] }
                    Label {
                        objectName: "descriptionData"
                        Layout.fillWidth: true
                        text: page.screen.descriptionData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                    Label { text: LocaleManager.texts["GROUPCREATEVIEW_CITY"] }
                    Label {
                        objectName: "cityData"
                        Layout.fillWidth: true
                        text: page.screen.cityData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                    Label { text: LocaleManager.texts["GROUPCREATEVIEW_STATE"] }
                    Label {
                        objectName: "stateData"
                        Layout.fillWidth: true
                        text: page.screen.stateData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                }

                Button {
                    objectName: "botDelete"
                    visible: page.screen.botDelete
                    enabled: !page.screen.calls.keys.includes("botDelete")
                    text: LocaleManager.texts["GROUPIMAGEDETAILVIEW_DELETE"]
                    icon.source: "qrc:/Corvale/resources/images/delete.svg"
                    icon.color: "transparent"
                    onClicked: page.screen.deleteClick()
                }
            }
        }
    }

    Alert {
        objectName: "alert"
        logic: page.screen.alert
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 180
        z: 10
        ToolButton {
            objectName: "closeAlert"
            anchors { top: parent.top; right: parent.right }
            text: "\u2715"
            onClicked: page.screen.alert.tap()
        }
    }
}
