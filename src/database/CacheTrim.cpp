#include "database/CacheTrim.h"

#include <QElapsedTimer>
#include <algorithm>

#include "database/DbConnection.h"

namespace {
// Caps that keep one slice short when the cost of a unit jumps: trailing
// free pages cost next to nothing, pages that must move cost far more; the
// next table may hold larger tiles.
constexpr double largestPageSlice = 512;
constexpr double largestRowSlice = 128;
}

CacheTrim::CacheTrim(DbConnection &writer, const QStringList &tables)
    : m_db(writer)
{
    for (const QString &table : tables) {
        const QByteArray t = table.toLatin1();
        m_deletes.append("DELETE FROM " + t + " WHERE CID IN (SELECT CID FROM " + t + " ORDER BY TIME LIMIT :N)");
    }
}

bool CacheTrim::step()
{
    if (m_done)
        return false;
    // Marked done first: a slice that throws ends the trim.
    m_done = true;
    QElapsedTimer clock;
    clock.start();
    if (m_table < m_deletes.size()) {
        const bool tableDone = deleteSlice();
        adapt(m_rows, clock.nsecsElapsed(), largestRowSlice);
        if (tableDone)
            m_rows = qMax(1.0, m_rows / 4);
        m_done = false;
    } else if (m_db.compactStep(int(m_pages))) {
        adapt(m_pages, clock.nsecsElapsed(), largestPageSlice);
        m_done = false;
    }
    return !m_done;
}

bool CacheTrim::deleteSlice()
{
    const int asked = qMin(int(m_rows), m_leftInTable);
    const int deleted = m_db.write(m_deletes[m_table].constData(), {{":N", asked}});
    m_leftInTable -= asked;
    // Fewer rows than asked: the table is empty.
    if (m_leftInTable > 0 && deleted == asked)
        return false;
    ++m_table;
    m_leftInTable = RowsPerTable;
    return true;
}

void CacheTrim::adapt(double &size, qint64 elapsedNs, double largest)
{
    // In proportion to the time taken, at most halved or doubled at once, so
    // one slow disk sync does not shrink the slices for good.
    const double factor = std::clamp(double(SliceTargetNs) / double(qMax<qint64>(1, elapsedNs)), 0.5, 2.0);
    size = std::clamp(size * factor, 1.0, largest);
}
