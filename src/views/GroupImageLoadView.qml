pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The upload of a group picture; `screen` is the GroupImageLoadView. Portrait puts the picture
// above the fields, landscape beside them.
Item {
    id: page
    objectName: "GroupImageLoadView"
    required property GroupImageLoadView screen
    state: page.screen.portrait ? "portrait" : "landscape"

    property Component actionBarLeading: Component {
        RowLayout {
            spacing: 0
            BackButton {
                onClicked: page.screen.back()
            }
            FastMenu {
                objectName: "baseMenu"
                navigator: page.screen
            }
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
        objectName: "bg"
        anchors.fill: parent
        source: "qrc:/Corvale/resources/images/background.svg"
        fillMode: SvgPicture.PreserveAspectCrop
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, form.height + 32)
        clip: true

        Rectangle {
            id: form
            objectName: "form"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            height: layout.implicitHeight + 32
            radius: 6
            color: "#f4ffffff"

            GridLayout {
                id: layout
                anchors.fill: parent
                anchors.margins: 16
                columnSpacing: 16
                rowSpacing: 12

                PicturePicker {
                    objectName: "picturePicker"
                    block: page.screen.picture
                    Layout.alignment: Qt.AlignTop
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 8

                    GridLayout {
                        columns: 2
                        columnSpacing: 12
                        Layout.fillWidth: true

                        Label { text: LocaleManager.texts["GROUPIMAGELOADVIEW_NICK"] }
                        TextField {
                            objectName: "nick"
                            Layout.fillWidth: true
                            text: page.screen.nick
                            onTextEdited: page.screen.nick = text
                        }
                        Label { text: LocaleManager.texts["GROUPIMAGELOADVIEW_DESC"] }
                        TextField {
                            objectName: "desc"
                            Layout.fillWidth: true
                            text: page.screen.desc
                            onTextEdited: page.screen.desc = text
                        }
                        Label { text: LocaleManager.texts["GROUPCREATEVIEW_CITY"] }
                        TextField {
                            objectName: "city"
                            Layout.fillWidth: true
                            text: page.screen.city
                            onTextEdited: page.screen.city = text
                        }
                        Label { text: LocaleManager.texts["GROUPCREATEVIEW_STATE"] }
                        TextField {
                            objectName: "state"
                            Layout.fillWidth: true
                            text: page.screen.state
                            onTextEdited: page.screen.state = text
                        }
                    }

                    Button {
                        objectName: "btnLoad"
                        Layout.alignment: Qt.AlignRight
                        text: LocaleManager.texts["GROUPIMAGELOADVIEW_LOAD"]
                        highlighted: true
                        // Reading `keys` makes the binding follow the calls.
                        enabled: page.screen.calls.keys.length >= 0 && !page.screen.calls.pending("btnLoad")
                        onClicked: page.screen.btnLoad_clickHandler()
                    }
                }
            }
        }
    }

    // One panel for the checks and the answer.
    Alert {
        objectName: "alert2"
        logic: page.screen.alert2
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 420)
        height: 200
    }

    states: [
        State {
            name: "portrait"
            PropertyChanges { target: form; width: page.width - 24 }
            PropertyChanges { target: layout; columns: 1 }
        },
        State {
            name: "landscape"
            PropertyChanges { target: form; width: Math.min(page.width - 48, 760) }
            PropertyChanges { target: layout; columns: 2 }
        }
    ]
}
