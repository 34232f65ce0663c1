#include "database/CacheTrim.h"

#include <QElapsedTimer>

#include "database/DbConnection.h"

namespace {
constexpr int largestPageSlice = 1 << 14;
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
        deleteSlice();
        adapt(m_rows, clock.nsecsElapsed(), RowsPerTable);
        m_done = false;
    } else if (m_db.compactStep(m_pages)) {
        adapt(m_pages, clock.nsecsElapsed(), largestPageSlice);
        m_done = false;
    }
    return !m_done;
}

void CacheTrim::deleteSlice()
{
    const int asked = qMin(m_rows, m_leftInTable);
    const int deleted = m_db.write(m_deletes[m_table].constData(), {{":N", asked}});
    m_leftInTable -= asked;
    // Fewer rows than asked: the table is empty.
    if (m_leftInTable == 0 || deleted < asked) {
        ++m_table;
        m_leftInTable = RowsPerTable;
    }
}

void CacheTrim::adapt(int &size, qint64 elapsedNs, int largest)
{
    if (elapsedNs > SliceTargetNs)
        size = qMax(1, size / 2);
    else if (elapsedNs < SliceTargetNs / 2)
        size = qMin(largest, size * 2);
}
