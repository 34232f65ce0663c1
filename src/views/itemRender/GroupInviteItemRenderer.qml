import QtQuick
import QtQuick.Controls
import Corvale 1.0

// One join request: the requesting user, the accept or withdraw-acceptance
// button, the block or unblock button, and the row's own busy indicator. The
// buttons say which control was tapped; the list's screen acts on it.
Item {
    id: row
    property QtObject record
    signal control(QtObject record, string name)

    readonly property GroupInviteItemLogic logic: row.record as GroupInviteItemLogic
    readonly property var pendingControls: row.logic ? row.logic.pending : []
    implicitHeight: 64

    Item {
        anchors.fill: parent
        anchors.margins: 3
        SvgPicture {
            id: sfondo1
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowStart.svg"
        }
        SvgPicture {
            anchors { left: sfondo1.right; right: sfondo3.left; top: parent.top; bottom: parent.bottom }
            source: "qrc:/Corvale/resources/images/rowMiddle.svg"
        }
        SvgPicture {
            id: sfondo3
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 24
            source: "qrc:/Corvale/resources/images/rowEnd.svg"
        }
    }

    Label {
        objectName: "nome"
        anchors { left: parent.left; leftMargin: 20; right: buttons.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: row.logic ? row.logic.nome : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 17
        font.bold: true
        color: "white"
    }

    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 4
        BusyIndicator {
            objectName: "loading"
            visible: row.logic ? row.logic.busy : false
            running: visible
            width: 40
            height: 40
        }
        ToolButton {
            objectName: "inviteNAccepted"
            visible: row.logic ? !row.logic.accepted : false
            enabled: !row.pendingControls.includes("inviteNAccepted")
            icon.source: "qrc:/Corvale/resources/images/inviteAccept.svg"
            icon.color: "transparent"
            onClicked: row.control(row.record, "inviteNAccepted")
        }
        ToolButton {
            objectName: "inviteAccepted"
            visible: row.logic ? row.logic.accepted : false
            enabled: !row.pendingControls.includes("inviteAccepted")
            icon.source: "qrc:/Corvale/resources/images/inviteWithdraw.svg"
            icon.color: "transparent"
            onClicked: row.control(row.record, "inviteAccepted")
        }
        ToolButton {
            objectName: "blocked"
            visible: row.logic ? !row.logic.blocked : false
            enabled: !row.pendingControls.includes("blocked")
            icon.source: "qrc:/Corvale/resources/images/userBlock.svg"
            icon.color: "transparent"
            onClicked: row.control(row.record, "blocked")
        }
        ToolButton {
            objectName: "deblocked"
            visible: row.logic ? row.logic.blocked : false
            enabled: !row.pendingControls.includes("deblocked")
            icon.source: "qrc:/Corvale/resources/images/userUnblock.svg"
            icon.color: "transparent"
            onClicked: row.control(row.record, "deblocked")
        }
    }
}
