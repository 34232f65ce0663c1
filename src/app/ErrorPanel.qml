import QtQuick
import Corvale

// The shown screen's error panel, drawn over the screen.
Alert {
    objectName: "errorAlert"
    required property ScreenStack screens
    logic: screens.current.errorAlert
}
