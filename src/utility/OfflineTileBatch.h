#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "database/TileWrite.h"

// Gathers the tiles the download slots fetched and writes them into the
// offline store together, one transaction for many tiles: one commit per
// tile would cost more than its fetch. A batch goes when it is full or
// FlushDelayMs after its first tile, and before the app quits.
class OfflineTileBatch : public QObject
{
    Q_OBJECT
public:
    // Each commit rewrites the table's last pages and the file's first
    // through the cipher, so fuller batches cost less a tile; 64 tiles write
    // in about a frame, and the delay lets fifteen slots fill one.
    static constexpr int FlushDelayMs = 30;
    static constexpr int MaxTiles = 64;
    // Told after the batch's write whether the tile is stored.
    using Done = std::function<void(bool stored)>;

    // The app's one batch, living to the end of the process.
    static OfflineTileBatch &shared();

    void add(const QString &key, const QByteArray &bytes, Done done);
    // Runs the step once, just before the next batch is written, in the same
    // try: a new download empties the old chart only when its first tile is
    // about to be stored. A step that throws fails that batch.
    void beforeNextWrite(std::function<void()> step) { m_beforeWrite = std::move(step); }
    // Writes what is gathered now; all of it is stored, or none.
    void flush();
    int pending() const { return int(m_tiles.size()); }

private:
    OfflineTileBatch();

    TileWrites m_tiles;
    std::vector<Done> m_done;
    std::function<void()> m_beforeWrite;
    QTimer m_timer;
};
