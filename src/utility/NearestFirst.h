#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>

// The order of the lists shown by distance: statute miles from the current
// position, a distance that is no number counted as 0, ascending, rows of
// equal distance in the order received.
class NearestFirst
{
public:
    // Miles from (lat, lon) to the point whose decimal-degree texts are given; 0 when no number.
    static double miles(double lat, double lon, const QString &toLatitude, const QString &toLongitude);

    // A stable sort gives the order of a three-way partition around a pivot
    // (rows of equal keys in list order) without its quadratic worst case.
    template <class Row, class KeyOf>
    static QList<Row> sorted(QList<Row> rows, KeyOf keyOf)
    {
        const auto key = [&keyOf](const Row &row) {
            const double k = keyOf(row);
            return std::isnan(k) ? 0.0 : k;
        };
        std::stable_sort(rows.begin(), rows.end(), [&key](const Row &a, const Row &b) { return key(a) < key(b); });
        return rows;
    }
};
