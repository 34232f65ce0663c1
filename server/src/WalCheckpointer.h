#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// Copies the write-ahead log back into the database file on a thread and a
// connection of its own, so a request never waits for a checkpoint's writes
// and syncs. The writer reports each commit's log size; past a hard bound it
// checkpoints itself, so the log cannot grow without end when the disk falls
// behind. The syncs are those SQLite makes at every checkpoint.
class WalCheckpointer
{
public:
    // Log frames (pages) after which the thread checkpoints, and after which
    // the writer does so itself: 4 MiB and 256 MiB at 64 KiB pages. The log
    // restarts only once a checkpoint has caught up, so under a steady stream
    // of uploads it grows between the two; a low writer bound would bring
    // the stalls back.
    static constexpr int kBackgroundFrames = 64;
    static constexpr int kWriterFrames = 4096;

    WalCheckpointer() = default;
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    // Takes over checkpointing for `writer`, a connection to the file at
    // `path` in WAL mode. False (and nothing changed) when the library
    // cannot be used from two threads or the second connection fails.
    bool start(sqlite3 *writer, const QString &path);
    // Ends the thread; the writer's own close then makes the last checkpoint.
    void stop();

private:
    static int onCommit(void *self, sqlite3 *db, const char *name, int frames);
    void run();

    sqlite3 *m_connection = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_frames = 0;
    bool m_stopping = false;
};
