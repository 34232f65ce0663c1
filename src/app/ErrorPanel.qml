import QtQuick
import Corvale

// The shown screen's error panel, drawn over the screen.
Alert {
    objectName: "errorAlert"
    logic: screens.current.errorAlert
}
