#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "model/Tile.h"

// The tile list of an area download: each tile under its key "z;col;row",
// enumerated in the order of each key's first insertion, never in a hash
// order. A list built again from the same area enumerates the same way, so
// a resumed download can pass over the first `count` entries.
class OrderedTileMap
{
public:
    // "z;col;row" in plain decimal: level 12, column 2148, row 1493 give "12;2148;1493".
    static QString key(const Tile &tile);

    // Puts the tile under its key; a key already present keeps its place
    // and takes the new tile. A tile off the grid (negative, fractional or
    // not a number) is refused: false.
    bool insert(const Tile &tile);

    qsizetype size() const { return qsizetype(m_tiles.size()); }
    bool isEmpty() const { return m_tiles.empty(); }
    bool contains(const QString &key) const;
    // The tile under the key, none when the key is absent or malformed.
    std::optional<Tile> value(const QString &key) const;

    // The entry at a position of the enumeration, 0 <= index < size().
    const Tile &tileAt(qsizetype index) const { return m_tiles.at(std::size_t(index)); }
    QString keyAt(qsizetype index) const { return key(tileAt(index)); }

    void clear();
    void reserve(qsizetype count);

    std::vector<Tile>::const_iterator begin() const { return m_tiles.cbegin(); }
    std::vector<Tile>::const_iterator end() const { return m_tiles.cend(); }

private:
    static std::optional<quint64> packed(double z, double col, double row);

    std::vector<Tile> m_tiles;
    QHash<quint64, qsizetype> m_index;
};
