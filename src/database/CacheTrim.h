#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class DbConnection;

// One trim of the tile caches, cut into slices of a few milliseconds so it
// can run between display frames: the oldest rows of each table in turn,
// then the freed pages given back to the file system. Each slice commits on
// its own, so the other stores' connections can write between slices.
class CacheTrim
{
public:
    static constexpr int RowsPerTable = 300;
    // Slices are sized to take about this long, the commit's disk sync
    // included.
    static constexpr qint64 SliceTargetNs = 3'000'000;

    // The tables in the order they are trimmed, all on one writer.
    CacheTrim(DbConnection &writer, const QStringList &tables);

    // Runs one slice; true while work remains. A failing statement throws
    // and ends the trim there, the compaction included.
    bool step();
    bool isDone() const { return m_done; }
    // True once every table is trimmed and the freed pages are being given back.
    bool isCompacting() const { return !m_done && m_table >= m_deletes.size(); }

private:
    // True when the slice finished its table.
    bool deleteSlice();
    static void adapt(double &size, qint64 elapsedNs, double largest);

    DbConnection &m_db;
    QList<QByteArray> m_deletes;
    int m_table = 0;
    int m_leftInTable = RowsPerTable;
    // Rows and pages per slice, scaled after each slice toward the target.
    double m_rows = 8;
    double m_pages = 64;
    bool m_done = false;
};
