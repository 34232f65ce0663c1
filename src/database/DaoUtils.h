#pragma once

#include <QPointer>
#include <QTimer>

class FrameSource;

namespace utility {
class PseudoThread;
}

// Keeps "repos.txt" near the cache limit: a check 5 s after start-up, then
// 45 s after each check, run in slices in display frames with time to spare.
class DaoUtils
{
public:
    static constexpr int FirstCheckMs = 5000;
    static constexpr int NextCheckMs = 45000;
    // Bytes allowed beyond the cache setting, for the documents and the
    // file's own pages.
    static constexpr qint64 LimitSlackBytes = 800000;

    // Starts the check cycle on these frames and returns at once.
    static void resizeDataBase(FrameSource *frames);
    // Empties the eight tile caches and compacts the file once; errors
    // reach the caller.
    static void deleteAll();

    // The timer's handler: a runner that checks in coming frames.
    static void onTimer();
    static double limitBytes(double mbCache);

    static QTimer *myTimer();
    static utility::PseudoThread *thread();

private:
    static void schedule(int ms);
};
