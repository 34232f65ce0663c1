/*
 * Keeps tiles in a deque in insertion order and finds them through a hash from packed keys to
 * positions. append() adds to the deque alone, while insert() and value() first let catchUp()
 * index the entries added since. m_indexed counts the leading entries already covered. Both ways
 * in refuse a tile that cannot be packed, which is why catchUp() may use the packed code without a
 * check.
 */
#include "model/OrderedTileMap.h"

#include <QStringList>
#include <cmath>

#include "utility/NumberText.h"

namespace {
// Levels below 64 and tile numbers below 2^28 fit in one 64-bit word.
constexpr double MaxLevel = 63;
constexpr double MaxNumber = double(1 << 28) - 1;

bool wholeWithin(double value, double max)
{
    return std::isfinite(value) && value >= 0 && value <= max && std::floor(value) == value;
}
}

QString OrderedTileMap::key(const Tile &tile)
{
    return NumberText::toText(tile.z) + QLatin1Char(';') + NumberText::toText(tile.x) + QLatin1Char(';')
        + NumberText::toText(tile.y);
}

std::optional<quint64> OrderedTileMap::packed(double z, double col, double row)
{
    if (!wholeWithin(z, MaxLevel) || !wholeWithin(col, MaxNumber) || !wholeWithin(row, MaxNumber))
        return std::nullopt;
    // Level from bit 56 up, column in bits 28 to 55, row in bits 0 to 27, so no field touches
    // another: level 1, column 2, row 3 give 2^56 + 2^29 + 3.
    return (quint64(z) << 56) | (quint64(col) << 28) | quint64(row);
}

void OrderedTileMap::catchUp() const
{
    for (; m_indexed < size(); ++m_indexed) {
        const Tile &t = m_tiles[std::size_t(m_indexed)];
        const quint64 code = *packed(t.z, t.x, t.y);
        // A key appended twice against append()'s rule: its first place counts.
        if (!m_index.contains(code))
            m_index.insert(code, m_indexed);
    }
}

bool OrderedTileMap::append(const Tile &tile)
{
    if (!packed(tile.z, tile.x, tile.y))
        return false;
    m_tiles.push_back(tile);
    return true;
}

bool OrderedTileMap::insert(const Tile &tile)
{
    const auto code = packed(tile.z, tile.x, tile.y);
    if (!code)
        return false;
    // Afterwards m_indexed equals the list's size, which is the position a new tile gets below.
    catchUp();
    const auto found = m_index.constFind(*code);
    if (found != m_index.cend()) {
        m_tiles[std::size_t(*found)] = tile;
        return true;
    }
    m_tiles.push_back(tile);
    m_index.insert(*code, m_indexed++);
    return true;
}

std::optional<Tile> OrderedTileMap::value(const QString &key) const
{
    const QStringList parts = key.split(QLatin1Char(';'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto code
        = packed(NumberText::fromText(parts[0]), NumberText::fromText(parts[1]), NumberText::fromText(parts[2]));
    if (!code)
        return std::nullopt;
    catchUp();
    const auto found = m_index.constFind(*code);
    if (found == m_index.cend())
        return std::nullopt;
    // The number reading takes "", blanks and other forms of a number; a key
    // is only ever its own plain text.
    const Tile &tile = m_tiles[std::size_t(*found)];
    // The text "012;5;7" therefore never matches the tile whose own key is "12;5;7".
    if (key != OrderedTileMap::key(tile))
        return std::nullopt;
    return tile;
}

bool OrderedTileMap::contains(const QString &key) const
{
    return value(key).has_value();
}

void OrderedTileMap::clear()
{
    m_tiles.clear();
    m_index.clear();
    // Without this reset, new entries at the old positions would never be indexed.
    m_indexed = 0;
}
