/*
 * Keeps one position as two independent properties, each with its own change signal. Moving the
 * anchor takes two setter calls, so a listener to the first signal still reads the old value of
 * the other coordinate.
 */
#pragma once

#include <QObject>

#include "utility/Singleton.h"

// The dropped anchor's position, in memory only; 0 until an anchor is dropped.
class AnchorOBJ : public QObject, public Singleton<AnchorOBJ>
{
    Q_OBJECT
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)

public:
    AnchorOBJ() = default;

    double latitude() const { return m_latitude; }
    void setLatitude(double v);
    double longitude() const { return m_longitude; }
    void setLongitude(double v);

signals:
    void latitudeChanged();
    void longitudeChanged();

private:
    double m_latitude = 0;
    double m_longitude = 0;
};
