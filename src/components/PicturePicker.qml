import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvale 1.0

// The picture block's controls: the picture, the gallery and camera buttons
// and the rotate control, as an icon with a label under it or as a button
// (`btnRotate`). A control the device cannot offer is shown disabled.
Item {
    id: root
    required property PictureBlock block
    property bool rotateAsButton: false
    property real pictureSide: 160
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 12

        Rectangle {
            Layout.preferredWidth: root.pictureSide
            Layout.preferredHeight: root.pictureSide
            color: "#30ffffff"
            border.color: "#80ffffff"
            radius: 4
            PictureView {
                id: image
                objectName: "image"
                anchors.fill: parent
                anchors.margins: 4
                picture: root.block.picture
            }
        }

        ColumnLayout {
            spacing: 8
            Layout.alignment: Qt.AlignTop
            Button {
                objectName: "btnBrowse"
                Layout.fillWidth: true
                text: LocaleManager.texts["GROUPCREATEVIEW_SELECT_IMAGE"]
                icon.source: "qrc:/Corvale/resources/images/gallery.svg"
                icon.color: "transparent"
                enabled: root.block.gallerySupported
                onClicked: root.block.btnBrowse_clickHandler()
            }
            Button {
                objectName: "btnCamera"
                Layout.fillWidth: true
                text: LocaleManager.texts["GROUPCREATEVIEW_CAMERA"]
                icon.source: "qrc:/Corvale/resources/images/camera.svg"
                icon.color: "transparent"
                enabled: root.block.cameraSupported
                onClicked: root.block.btnCamera_clickHandler()
            }
            Button {
                objectName: "btnRotate"
                visible: root.rotateAsButton
                Layout.fillWidth: true
                text: LocaleManager.texts["GROUPCREATEVIEW_ROTATE"]
                onClicked: root.block.rotateImageRight()
            }
            ToolButton {
                objectName: "rotate"
                visible: !root.rotateAsButton
                display: AbstractButton.TextUnderIcon
                text: LocaleManager.texts["GROUPCREATEVIEW_ROTATE"]
                icon.source: "qrc:/Corvale/resources/images/rotate.svg"
                icon.color: "transparent"
                icon.width: 40
                icon.height: 40
                onClicked: root.block.rotateImageRight()
            }
        }
    }
}
