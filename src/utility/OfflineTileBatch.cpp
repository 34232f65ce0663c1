/*
 * Collects tiles and their callbacks in two lists of the same order. A full batch, the single-shot
 * timer or the application's quit signal leads to flush, which empties both lists, writes the
 * tiles and gives every callback of the batch the same result.
 */
#include "utility/OfflineTileBatch.h"

#include <QCoreApplication>
#include <exception>

#include "database/SQLMapsOffLine.h"

OfflineTileBatch &OfflineTileBatch::shared()
{
    // Leaked on purpose, as the stores are: tiles still gathered at the end
    // go out on aboutToQuit.
    static OfflineTileBatch *batch = new OfflineTileBatch();
    return *batch;
}

OfflineTileBatch::OfflineTileBatch()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(FlushDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &OfflineTileBatch::flush);
    // The quit signal is connected only if the application object exists by now, so shared() must
    // first be called after its creation.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &OfflineTileBatch::flush);
}

void OfflineTileBatch::add(const QString &key, const QByteArray &bytes, Done done)
{
    m_tiles.append({key, bytes});
    m_done.push_back(std::move(done));
    // A running timer is left alone: restarting it for each tile would let a steady stream put off
    // the write.
    if (m_tiles.size() >= MaxTiles)
        flush();
    else if (!m_timer.isActive())
        m_timer.start();
}

void OfflineTileBatch::flush()
{
    m_timer.stop();
    // With no tiles gathered, a step set by beforeNextWrite stays waiting for the next batch.
    if (m_tiles.isEmpty())
        return;
    // Taken first: a report may add the next tile.
    const TileWrites tiles = std::exchange(m_tiles, {});
    const std::vector<Done> done = std::exchange(m_done, {});
    bool stored = true;
    try {
        // The step is taken out before it runs, so it is not repeated even if it throws.
        if (const std::function<void()> step = std::exchange(m_beforeWrite, {}))
            step();
        SQLMapsOffLine::getInstance().addMapsBatch(tiles);
    } catch (const std::exception &e) {
        qWarning("Storing %d downloaded tiles failed: %s", int(tiles.size()), e.what());
        stored = false;
    }
    for (const Done &report : done)
        report(stored);
}
