import QtQuick
import Corvale

// Stored data that could not be read or written, drawn over any screen; its
// user gives it the app's panel logic.
Alert {
    objectName: "storageAlert"
}
