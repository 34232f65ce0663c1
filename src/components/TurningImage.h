#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A picture that turns to follow an angle (a compass rose, a course needle),
// by the turning rule: each turn runs from where the rule starts it to the
// new angle. The layout (RoseTurn.qml) runs each turn from `turnFrom` to
// `turnTo`, ending a running one first.
class TurningImage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the instrument or the map frame that turns it")
    Q_PROPERTY(double turnFrom READ turnFrom NOTIFY turned)
    Q_PROPERTY(double turnTo READ turnTo NOTIFY turned)

public:
    using QObject::QObject;

    double turnFrom() const { return m_turnFrom; }
    double turnTo() const { return m_turnTo; }
    // Where the next turn starts from, as the turning rule keeps it.
    int lastAngle() const { return m_last; }

    // Turns to the angle (below 0 taken once round); a needle's angle is cut
    // to a whole number first, a rose's is taken as it is.
    void turnToAngle(double angle, bool wholeDegrees = false);
    // No angle to show: the next turn starts from 0.
    void forget() { m_last = 0; }

signals:
    void turned();

private:
    double m_turnFrom = 0;
    double m_turnTo = 0;
    int m_last = 0;
};
