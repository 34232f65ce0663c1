import QtQuick
import QtQuick.Controls
import Corvale 1.0

// A toggle switch reading "Yes" when on and "No" when off.
Switch {
    id: root
    readonly property YesNoSkin skin: YesNoSkin {}
    text: skin.label(checked)
}
