/*
 * Runs a scripted job under a PseudoThread and checks which signals come out, in what order, and
 * how often cleanup runs. Most tests call tick() by hand, so each slice happens at a known point;
 * the last one leaves the pace to the timer. The signals are flattened into one list of strings,
 * so a single comparison covers order, count and text together.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <stdexcept>

#include "customThread/IRunnable.h"
#include "customThread/PseudoThread.h"

using customThread::PseudoThread;

namespace {
// Counts its slices and can be told to finish or throw at a given one. Both settings default to
// -1, which the count, rising from 0, never meets.
struct Job : customThread::IRunnable {
    int slices = 0;
    int completeAfter = -1; // never
    int failOn = -1;
    int cleanups = 0;
    QStringList *log = nullptr;
    void process() override
    {
        // Counted before the test, so the failing slice is included in slices.
        if (++slices == failOn)
            throw std::runtime_error("disk full");
    }
    void cleanup() override
    {
        ++cleanups;
        if (log)
            log->append("cleanup");
    }
    // True at exactly that count: one slice too many would make the job look unfinished again.
    bool isComplete() const override { return slices == completeAfter; }
    int getTotal() const override { return 10; }
    int getProgress() const override { return slices; }
};

struct Events {
    // The lambdas hold this object's address, so it must stay in place while the thread can emit.
    explicit Events(PseudoThread &t)
    {
        QObject::connect(&t, &PseudoThread::progress,
                         [this](int d, int) { log.append(QString("progress %1").arg(d)); });
        QObject::connect(&t, &PseudoThread::complete, [this] { log.append("complete"); });
        QObject::connect(&t, &PseudoThread::error, [this](const QString &e) { log.append("error " + e); });
    }
    QStringList log;
};
}

TEST(PseudoThread, AJobCompleteAfterItsFirstSliceGivesOneProgressOneCompleteThenCleanup)
{
    Job job;
    job.completeAfter = 1;
    PseudoThread thread(&job, "AnalyzeMap", 40);
    Events events(thread);
    // Cleanup writes to the same list as the signals, which shows that it comes after complete.
    job.log = &events.log;
    thread.start();
    EXPECT_TRUE(thread.isRunning());
    thread.tick();
    EXPECT_EQ(events.log, (QStringList{"progress 1", "complete", "cleanup"}));
    EXPECT_FALSE(thread.isRunning());
    thread.tick();
    EXPECT_EQ(job.slices, 1);
}

TEST(PseudoThread, TimeOutCountsSlices)
{
    Job job;
    PseudoThread thread(&job, "T", 300, 1000);
    // 1000 / 300 is 3.33, rounded up to 4 slices.
    EXPECT_EQ(thread.maxRunTimes(), 4);
    Events events(thread);
    thread.start();
    for (int i = 0; i < 6; ++i)
        thread.tick();
    EXPECT_EQ(job.slices, 4);
    // The fourth slice runs but reports the time-out in place of its progress.
    EXPECT_EQ(events.log,
              (QStringList{"progress 1", "progress 2", "progress 3",
                           "error PseudoThread [T] timeout exceeded before IRunnable reported complete"}));
    EXPECT_EQ(job.cleanups, 1);
    // A time-out equal to the delay is accepted and allows one slice.
    EXPECT_EQ(PseudoThread(&job, "T", 200, 200).maxRunTimes(), 1);
}

TEST(PseudoThread, ATooShortTimeOutIsRefused)
{
    Job job;
    for (int timeout : {100, 0, -5}) {
        try {
            PseudoThread thread(&job, "T", 200, timeout);
            ADD_FAILURE() << timeout;
        } catch (const std::invalid_argument &e) {
            EXPECT_STREQ(e.what(), "PseudoThread cannot be constructed with a msTimeout that is less than the msDelay");
        }
    }
    // A slice interval of 0 would make the time-out's slice count infinite.
    EXPECT_THROW(PseudoThread(&job, "T", 0, 1000), std::invalid_argument);
}

TEST(PseudoThread, AFailingSliceReportsOnceAndEndsWithoutComplete)
{
    Job job;
    job.failOn = 3;
    PseudoThread thread(&job, "AnalyzeMap");
    Events events(thread);
    thread.start();
    for (int i = 0; i < 5; ++i)
        thread.tick();
    // The third slice throws, so it gives no progress, and the last two ticks add nothing.
    EXPECT_EQ(events.log,
              (QStringList{"progress 1", "progress 2",
                           "error PseudoThread [AnalyzeMap] encountered an error while calling the "
                           "IRunnable.process() method: disk full"}));
    EXPECT_EQ(job.cleanups, 1);
}

TEST(PseudoThread, StartPauseResumeStopAndDestroyTwice)
{
    Job job;
    PseudoThread thread(&job, "T");
    Events events(thread);
    EXPECT_FALSE(thread.isRunning());
    thread.start();
    thread.pause();
    thread.start(); // only the first start counts
    EXPECT_FALSE(thread.isRunning());
    thread.resume();
    EXPECT_TRUE(thread.isRunning());

    thread.stop();
    // Stopping emits complete although the job never reported itself done.
    EXPECT_EQ(events.log, QStringList{"complete"});
    EXPECT_EQ(job.cleanups, 1);
    EXPECT_FALSE(thread.isRunning());
    thread.destroy();
    // Destroying after a stop adds one error and no second cleanup.
    ASSERT_EQ(events.log.size(), 2);
    EXPECT_TRUE(events.log.last().startsWith("error PseudoThread [T] encountered an error while destroying itself: "));
    EXPECT_EQ(job.cleanups, 1);
}

TEST(PseudoThread, TheTimerDrivesTheSlices)
{
    Job job;
    job.completeAfter = 3;
    PseudoThread thread(&job, "T", 5);
    QSignalSpy complete(&thread, &PseudoThread::complete);
    thread.start();
    // Waiting runs the event loop, which lets the timer fire; no tick() is called here.
    ASSERT_TRUE(complete.wait(2000));
    EXPECT_EQ(job.slices, 3);
}
