#pragma once

#include <QMetaType>
#include <QPointF>

// A rectangle in map units, y growing northward.
class MapExtent
{
    Q_GADGET
    Q_PROPERTY(double xmin MEMBER xmin)
    Q_PROPERTY(double ymin MEMBER ymin)
    Q_PROPERTY(double xmax MEMBER xmax)
    Q_PROPERTY(double ymax MEMBER ymax)
    Q_PROPERTY(double width READ width)
    Q_PROPERTY(double height READ height)
    Q_PROPERTY(QPointF center READ center)
public:
    MapExtent() = default;
    MapExtent(double xMin, double yMin, double xMax, double yMax);

    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;

    double width() const { return xmax - xmin; }
    double height() const { return ymax - ymin; }
    QPointF center() const;
    // True when both sides are finite and not negative.
    Q_INVOKABLE bool isValid() const;
    Q_INVOKABLE bool contains(const QPointF &point) const;
    Q_INVOKABLE bool intersects(const MapExtent &other) const;
    // The rectangle spanned by two corners in any order.
    static MapExtent fromCorners(const QPointF &a, const QPointF &b);

    bool operator==(const MapExtent &other) const = default;
};

Q_DECLARE_METATYPE(MapExtent)
