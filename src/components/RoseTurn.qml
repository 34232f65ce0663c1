import QtQuick
import Corvale 1.0

// Turns a rose picture as its logic asks: a running turn ends at once at its
// end, then the new one runs from where the turning rule starts it.
Item {
    id: turner
    property TurningImage logic
    property Item rose

    function turn() {
        if (!turner.logic || !turner.rose)
            return;
        rotateBussola.complete();
        rotateBussola.from = turner.logic.turnFrom;
        rotateBussola.to = turner.logic.turnTo;
        rotateBussola.start();
    }

    RotationAnimation {
        id: rotateBussola
        objectName: "rotateBussola"
        target: turner.rose
        property: "rotation"
        duration: 500
        easing.type: Easing.OutCubic
    }
    Connections {
        target: turner.logic
        function onTurned() { turner.turn() }
    }
    // A rose handed another logic shows that one's angle.
    onLogicChanged: turn()
    Component.onCompleted: turn()
}
