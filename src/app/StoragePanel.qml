import QtQuick
import Corvale

// Stored data that could not be read or written, drawn over any screen.
Alert {
    objectName: "storageAlert"
    logic: storageAlert
}
