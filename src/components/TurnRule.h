#pragma once

// How a picture that follows an angle (a compass rose, a course needle)
// turns: from where the last turn left it to the new angle, crossing north
// the short way instead of spinning round through 180.
class TurnRule
{
public:
    struct Turn {
        double from = 0;
        double to = 0;
        // What the next turn starts from: `to` cut to a whole number.
        int last = 0;
    };

    // The rose turns against the heading: 90 gives 270, 0 gives 0.
    static double roseAngle(double heading);
    // A turn to `angle` (below 0 taken once round) after a turn that ended at `last`.
    static Turn turn(double angle, int last);
};
