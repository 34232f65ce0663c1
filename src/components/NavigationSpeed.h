#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The chart screen's speed box: the own speed as a whole number in the unit
// of the settings, following the shared speed.
class NavigationSpeed : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NavigationSpeedLogic)
    Q_PROPERTY(QString speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QString unit READ unit CONSTANT)

public:
    static constexpr double KmhPerMps = 3.6;

    explicit NavigationSpeed(QObject *parent = nullptr);

    QString speed() const { return m_speed; }
    // The unit in force when the box was made: settings change on another screen.
    QString unit() const { return m_unit; }

    // The number for a speed in metres per second: none or below 0 is 0,
    // converted by the unit settings and rounded half up.
    static QString speedString(double metresPerSecond);
    // "Km/h", "Nmi/h" or "Mi/h" by the unit settings, tested in that order.
    static QString unitSpeed();

signals:
    void speedChanged();

private:
    void follow();

    QString m_speed;
    QString m_unit;
};
