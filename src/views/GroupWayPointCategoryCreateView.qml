pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The category administration; `screen` is the GroupWayPointCategoryCreateView.
// The form and the list side by side in landscape, one under the other in portrait.
Item {
    id: page
    objectName: "GroupWayPointCategoryCreateView"
    required property GroupWayPointCategoryCreateView screen
    readonly property bool portrait: page.screen.portrait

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
        BusyIndicator {
            objectName: "busy"
            visible: page.screen.calls.busy
            running: visible
            implicitWidth: 36
            implicitHeight: 36
        }
    }

    SvgPicture {
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 12
        columns: page.portrait ? 1 : 2
        rowSpacing: 12
        columnSpacing: 12

        // A light card keeps the inputs readable over the background.
        Rectangle {
            objectName: "form"
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
            implicitHeight: fields.implicitHeight + 24
            radius: 6
            color: "#c0203040"

            ColumnLayout {
                id: fields
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8

                Label {
                    text: LocaleManager.texts["GROUPWPCATEGORY_AVATAR"]
                    color: "white"
                }
                PicturePicker {
                    objectName: "picker"
                    block: page.screen.image
                    pictureSide: 96
                    Layout.fillWidth: true
                }
                Label {
                    text: LocaleManager.texts["GROUPWPCATEGORY_NAME"]
                    color: "white"
                }
                TextField {
                    objectName: "catergoryName"
                    Layout.fillWidth: true
                    text: page.screen.catergoryName
                    onTextEdited: page.screen.catergoryName = text
                }
                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Button {
                        objectName: "btnLoad"
                        Layout.fillWidth: true
                        text: LocaleManager.texts["GROUPWPCATEGORY_SAVE"]
                        highlighted: true
                        enabled: !page.screen.calls.keys.includes("btnLoad")
                        onClicked: page.screen.btnLoad_clickHandler()
                    }
                    Button {
                        objectName: "btnDelete"
                        Layout.fillWidth: true
                        text: LocaleManager.texts["GROUPWPCATEGORY_DELETE_CATEGORY"]
                        enabled: !page.screen.calls.keys.includes("btnDelete")
                        onClicked: page.screen.btnDelete_clickHandler()
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            clip: true
            spacing: 2
            model: page.screen.list
            delegate: Item {
                id: row
                required property QtObject record
                width: ListView.view.width
                implicitHeight: renderer.implicitHeight
                // The selected category, the one a save updates and a delete removes.
                Rectangle {
                    objectName: "selectedMark"
                    anchors.fill: parent
                    radius: 6
                    color: "#6040a0ff"
                    visible: row.record === page.screen.selected
                }
                GroupWaypointCategoryItemRenderer {
                    id: renderer
                    anchors.fill: parent
                    record: row.record
                    onItemClick: (tapped) => page.screen.itemClick(tapped)
                }
            }
        }
    }

    Alert {
        objectName: "panel"
        logic: page.screen.panel
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        z: 10
    }

    // Asks before a category is deleted; taps beside its buttons do nothing.
    Item {
        id: confirmPanel
        objectName: "confirmPanel"
        visible: page.screen.confirmPanel.visible
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
        z: 11
        SvgPicture {
            anchors.fill: parent
            source: "qrc:/Corvale/resources/images/Alert_Frame.svg"
        }
        MouseArea { anchors.fill: parent }
        Label {
            id: confirmTitle
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.confirmPanel.Title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.bold: true
            font.pixelSize: 18
            color: "white"
        }
        Label {
            objectName: "confirmMessage"
            anchors { top: confirmTitle.bottom; left: parent.left; right: parent.right; margins: 16 }
            text: page.screen.confirmPanel.Message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 15
        }
        RowLayout {
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 12 }
            spacing: 16
            Button {
                objectName: "confirmDelete"
                text: LocaleManager.texts["PROFILEVIEW_YES"]
                highlighted: true
                enabled: !page.screen.calls.keys.includes("btnDelete")
                onClicked: page.screen.confirmDelete()
            }
            Button {
                objectName: "cancelDelete"
                text: LocaleManager.texts["PROFILEVIEW_NO"]
                onClicked: page.screen.cancelDelete()
            }
        }
    }
}
