/*
 * Passes each angle through the turning rule and stores the result before `turned` tells listeners
 * to read it.
 */
#include "components/TurningImage.h"

#include <cmath>

#include "components/TurnRule.h"

void TurningImage::turnToAngle(double angle, bool wholeDegrees)
{
    // NaN leaves the last turn's ends as they are and emits nothing.
    if (std::isnan(angle)) {
        forget();
        return;
    }
    double a = angle < 0 ? angle + 360 : angle;
    if (wholeDegrees)
        a = std::trunc(a);
    const TurnRule::Turn t = TurnRule::turn(a, m_last);
    m_turnFrom = t.from;
    m_turnTo = t.to;
    m_last = t.last;
    emit turned();
}
