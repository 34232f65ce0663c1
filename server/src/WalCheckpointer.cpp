/*
 * Moves checkpoints from the writer's commits to a background thread. SQLite calls onCommit on the
 * writer's thread after each commit; it passes the log size through m_frames, under m_mutex, and
 * wakes run, which checkpoints over its own connection.
 */
#include "WalCheckpointer.h"

#include <sqlcipher/sqlite3.h>

WalCheckpointer::~WalCheckpointer()
{
    stop();
}

bool WalCheckpointer::start(sqlite3 *writer, const QString &path)
{
    if (!sqlite3_threadsafe())
        return false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK
        || sqlite3_exec(m_connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(m_connection);
        m_connection = nullptr;
        return false;
    }
    // Replaces the automatic checkpoint, which runs inside the commit.
    sqlite3_wal_hook(writer, &WalCheckpointer::onCommit, this);
    // Started last, because the thread uses m_connection without a lock.
    m_thread = std::thread([this] { run(); });
    return true;
}

void WalCheckpointer::stop()
{
    // Makes a repeated call harmless, such as the destructor's after an explicit stop.
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    sqlite3_close(m_connection);
    m_connection = nullptr;
}

int WalCheckpointer::onCommit(void *self, sqlite3 *db, const char *name, int frames)
{
    auto *me = static_cast<WalCheckpointer *>(self);
    // With 10 frames nothing happens, with 100 the thread is woken, and with 5000 the writer
    // checkpoints here.
    if (frames >= kWriterFrames) {
        // The thread has fallen behind: the writer pays, as without it.
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    if (frames >= kBackgroundFrames) {
        {
            std::lock_guard lock(me->m_mutex);
            me->m_frames = frames;
        }
        me->m_wake.notify_one();
    }
    return SQLITE_OK;
}

void WalCheckpointer::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_frames > 0; });
        if (m_stopping)
            return;
        // Cleared before the checkpoint, so a commit reported during it triggers another round.
        // The lock is released meanwhile, or onCommit would wait for the disk.
        m_frames = 0;
        lock.unlock();
        // Passive: it copies what no reader needs and never holds up the writer.
        sqlite3_wal_checkpoint_v2(m_connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}
