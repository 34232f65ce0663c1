#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One tile of a batch written together: its key in the store's form and its
// bytes as received.
struct TileWrite {
    QString key;
    QByteArray bytes;
};

using TileWrites = QList<TileWrite>;
