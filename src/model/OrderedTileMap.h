#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <optional>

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
    // Appends a tile whose key the list does not hold yet, without looking
    // it up: for a lister that yields each tile once. Refuses a tile off the
    // grid, as insert() does.
    bool append(const Tile &tile);

    qsizetype size() const { return qsizetype(m_tiles.size()); }
    bool isEmpty() const { return m_tiles.empty(); }
    bool contains(const QString &key) const;
    // The tile under the key, none when the key is absent or malformed.
    std::optional<Tile> value(const QString &key) const;

    // The entry at a position of the enumeration, 0 <= index < size().
    const Tile &tileAt(qsizetype index) const { return m_tiles.at(std::size_t(index)); }
    QString keyAt(qsizetype index) const { return key(tileAt(index)); }

    void clear();
    // Room for that many keys in the lookup index.
    void reserve(qsizetype count) { m_index.reserve(count); }

    std::deque<Tile>::const_iterator begin() const { return m_tiles.cbegin(); }
    std::deque<Tile>::const_iterator end() const { return m_tiles.cend(); }

private:
    static std::optional<quint64> packed(double z, double col, double row);
    // Indexes the entries appended since the last lookup.
    void catchUp() const;

    // A deque grows without moving what it holds, so no append copies the
    // whole list (a slice of the analysis stays short).
    std::deque<Tile> m_tiles;
    // Key to position, built at the first lookup after appends.
    mutable QHash<quint64, qsizetype> m_index;
    mutable qsizetype m_indexed = 0;
};
