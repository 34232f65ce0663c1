#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// What a tiled layer's subclass answers for one tile: where the tile comes
// from and, for a tile the app already holds, its bytes. A request with
// bytes is drawn from them and the address only names the tile.
class TileRequest
{
    Q_GADGET
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QByteArray data MEMBER data)
public:
    TileRequest() = default;
    explicit TileRequest(const QString &address, const QByteArray &bytes = {})
        : url(address)
        , data(bytes)
    {
    }

    QString url;
    QByteArray data;
};

Q_DECLARE_METATYPE(TileRequest)
