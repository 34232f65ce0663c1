#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

// The spherical Web Mercator projection (EPSG:3857 / wkid 102100) in both
// directions. Points are (x, y) = (longitude, latitude) in degrees or
// (easting, northing) in metres.
class WebMercator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double EarthRadius = 6378137.0;
    // The poles project to infinity; latitudes beyond this are held at it.
    static constexpr double MaxLatitude = 89.99999;

    using QObject::QObject;

    Q_INVOKABLE static QPointF geographicToWebMercator(const QPointF &lonLat);
    Q_INVOKABLE static QPointF webMercatorToGeographic(const QPointF &mercator);
};
