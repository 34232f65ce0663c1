/*
 * Plain arithmetic without state: the caller keeps `last` of one turn and passes it to the next.
 */
#include "components/TurnRule.h"

#include "utility/NumberText.h"

double TurnRule::roseAngle(double heading)
{
    // Adding 0 makes the heading 0 an angle of 0, not -0.
    double a = -heading + 0.0;
    if (a < 0)
        a += 360;
    return a;
}

TurnRule::Turn TurnRule::turn(double angle, int last)
{
    Turn t;
    t.to = angle < 0 ? angle + 360 : angle;
    // From 350 to 10 the turn starts at 0; from 10 to 350 it starts at 360.
    if (last > 345 && t.to > 0 && t.to < 180)
        t.from = 0;
    else if (t.to > 180 && last > 0 && last < 15)
        t.from = 360;
    else
        t.from = last;
    t.last = NumberText::toInt(t.to);
    return t;
}
