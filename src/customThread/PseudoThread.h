#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace customThread {

class IRunnable;

// Runs a job one slice per timer tick until it reports complete, with an
// optional time-out counted in slices, so a paused thread does not age.
// The job is the caller's: the thread only refers to it.
class PseudoThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultDelayMs = 200;
    static constexpr int noTimeout = -1;

    // Throws std::invalid_argument when a time-out is shorter than the delay.
    PseudoThread(IRunnable *runnable, const QString &name, int msDelay = defaultDelayMs, int msTimeout = noTimeout,
                 QObject *parent = nullptr);
    ~PseudoThread() override;

    void start();
    void pause();
    void resume();
    bool isRunning() const;
    // Reports complete, then ends the thread.
    void stop();
    void destroy();

    // One slice, as the timer runs it.
    void tick();

    int totalTimesRan() const { return m_totalTimesRan; }
    int maxRunTimes() const { return m_maxRunTimes; }

signals:
    void progress(int done, int total);
    void complete();
    void error(const QString &text);

private:
    QTimer *m_timer;
    int m_totalTimesRan = 0;
    int m_maxRunTimes = 0;
    int m_ticks = 0;
    IRunnable *m_runnable;
    QString m_myName;
    bool m_started = false;
};

}
