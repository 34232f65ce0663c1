/*
 * Drives a job from a repeating timer: each timeout calls tick(), which runs one process() slice
 * and then reports progress, completion or an error. Completion, a failing slice, the time-out and
 * stop() all end in destroy(), which lets go of both job and timer. After that start(), resume()
 * and tick() find null pointers and do nothing.
 */
#include "customThread/PseudoThread.h"

#include <QTimer>
#include <cmath>
#include <stdexcept>

#include "customThread/IRunnable.h"

namespace customThread {

PseudoThread::PseudoThread(IRunnable *runnable, const QString &name, int msDelay, int msTimeout, QObject *parent)
    : QObject(parent)
    , m_timer(nullptr)
    , m_runnable(runnable)
    , m_myName(name)
{
    if (msDelay <= 0)
        throw std::invalid_argument("PseudoThread cannot be constructed with a msDelay that is not positive");
    if (msTimeout != noTimeout) {
        if (msTimeout < msDelay)
            throw std::invalid_argument(
                "PseudoThread cannot be constructed with a msTimeout that is less than the msDelay");
        // Rounded up, so a partial delay still earns a slice: 1000 ms at a 300 ms delay gives 4.
        // Without a time-out the limit stays 0, which tick() reads as unlimited.
        m_maxRunTimes = int(std::ceil(double(msTimeout) / double(msDelay)));
    }
    m_timer = new QTimer(this);
    m_timer->setInterval(msDelay);
    connect(m_timer, &QTimer::timeout, this, &PseudoThread::tick);
}

PseudoThread::~PseudoThread() = default;

void PseudoThread::start()
{
    // The flag is never cleared, so after pause() only resume() gets the timer going again.
    if (m_started || !m_timer)
        return;
    m_started = true;
    m_timer->start();
}

void PseudoThread::pause()
{
    if (m_timer)
        m_timer->stop();
}

void PseudoThread::resume()
{
    if (m_timer && !m_timer->isActive())
        m_timer->start();
}

bool PseudoThread::isRunning() const
{
    return m_timer && m_timer->isActive();
}

void PseudoThread::stop()
{
    emit complete();
    destroy();
}

void PseudoThread::tick()
{
    if (!m_runnable)
        return;
    // The timer's own repeat count: it stops by itself after that many ticks.
    if (m_maxRunTimes != 0 && ++m_ticks >= m_maxRunTimes && m_timer)
        m_timer->stop();
    try {
        m_runnable->process();
    } catch (const std::exception &e) {
        emit error(QStringLiteral("PseudoThread [") + m_myName + QStringLiteral("] encountered an error while")
                   + QStringLiteral(" calling the IRunnable.process() method: ") + QString::fromUtf8(e.what()));
        destroy();
        return;
    }
    ++m_totalTimesRan;
    // Tested before the limit, so a job that finishes in its last permitted slice counts as
    // complete, not as timed out.
    if (m_runnable->isComplete()) {
        emit progress(m_runnable->getProgress(), m_runnable->getTotal());
        emit complete();
        destroy();
        return;
    }
    if (m_maxRunTimes != 0 && m_maxRunTimes == m_totalTimesRan) {
        emit error(QStringLiteral("PseudoThread [") + m_myName + QStringLiteral("] ")
                   + QStringLiteral("timeout exceeded before IRunnable reported complete"));
        destroy();
        return;
    }
    emit progress(m_runnable->getProgress(), m_runnable->getTotal());
}

void PseudoThread::destroy()
{
    try {
        if (!m_timer || !m_runnable)
            throw std::logic_error("the thread has already been destroyed");
        m_timer->stop();
        m_timer->disconnect(this);
        m_runnable->cleanup();
        m_runnable = nullptr;
        // Deferred because destroy() may be running inside this timer's own timeout signal.
        m_timer->deleteLater();
        m_timer = nullptr;
    } catch (const std::exception &e) {
        emit error(QStringLiteral("PseudoThread [") + m_myName + QStringLiteral("] encountered an error while")
                   + QStringLiteral(" destroying itself: ") + QString::fromUtf8(e.what()));
    }
}

}
