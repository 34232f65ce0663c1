import QtQuick
import "../components" as C

// The shown screen's error panel, drawn over the screen.
C.Alert {
    objectName: "errorAlert"
    logic: screens.current.errorAlert
}
