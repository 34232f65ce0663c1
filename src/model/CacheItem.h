#pragma once

#include <QNetworkRequest>
#include <QString>
#include <limits>

// One tile to fetch and store; filled field by field by its maker.
class CacheItem
{
public:
    QNetworkRequest urlRequest; // no address until set
    double level = std::numeric_limits<double>::quiet_NaN();
    double row = std::numeric_limits<double>::quiet_NaN();
    double col = std::numeric_limits<double>::quiet_NaN();
    double typeMap = std::numeric_limits<double>::quiet_NaN();

    // The tile's key in the tile tables.
    QString path() const;
};
