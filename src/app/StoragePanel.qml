import QtQuick
import "../components" as C

// Stored data that could not be read or written, drawn over any screen.
C.Alert {
    objectName: "storageAlert"
    logic: storageAlert
}
