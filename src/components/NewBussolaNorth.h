#pragma once

#include <QtQml/qqmlregistration.h>

#include "components/BussolaNorth.h"

// The chart screen's rose: the north rose on a background that is blue
// while the map is centred on the own position and red otherwise; a tap on
// it asks the screen to centre the map there.
class NewBussolaNorth : public BussolaNorth
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NewBussolaNorthLogic)
    Q_PROPERTY(bool blue READ blue NOTIFY backgroundChanged)
    Q_PROPERTY(double backgroundScale READ backgroundScale CONSTANT)

public:
    explicit NewBussolaNorth(QObject *parent = nullptr);

    bool blue() const { return m_blue; }
    double backgroundScale() const { return m_backgroundScale; }

    // true: blue shows, red hides; false: the other way round.
    Q_INVOKABLE void changeBackground(bool flag);
    Q_INVOKABLE void tap() { emit clicked(); }

signals:
    void backgroundChanged();
    void clicked();

private:
    bool m_blue = false;
    double m_backgroundScale;
};
