/*
 * Runs cache upkeep as a chain: a one-shot timer fires onTimer(), which hands a fresh CacheCheck
 * to a frame-driven runner, and the runner's completion arms the next timer. The statics hold
 * QPointers, which become null when their object is destroyed.
 */
#include "database/DaoUtils.h"

#include <exception>
#include <memory>

#include "database/CacheCheck.h"
#include "database/SQLMaps.h"
#include "platform/device/FrameSource.h"
#include "utility/PseudoThread.h"

namespace {
QPointer<FrameSource> &systemManagerVar()
{
    static QPointer<FrameSource> frames;
    return frames;
}
QPointer<QTimer> &timerSlot()
{
    static QPointer<QTimer> timer;
    return timer;
}
QPointer<utility::PseudoThread> &threadSlot()
{
    static QPointer<utility::PseudoThread> thread;
    return thread;
}
}

QTimer *DaoUtils::myTimer()
{
    return timerSlot();
}

utility::PseudoThread *DaoUtils::thread()
{
    return threadSlot();
}

void DaoUtils::resizeDataBase(FrameSource *frames)
{
    try {
        systemManagerVar() = frames;
        schedule(FirstCheckMs);
    } catch (const std::exception &e) {
        qWarning("Cache upkeep not started: %s", e.what());
    }
}

void DaoUtils::schedule(int ms)
{
    // The timer has no parent, so the one it replaces is freed here.
    if (timerSlot())
        timerSlot()->deleteLater();
    auto *timer = new QTimer();
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QObject::connect(timer, &QTimer::timeout, timer, &DaoUtils::onTimer);
    timerSlot() = timer;
    timer->start();
}

void DaoUtils::onTimer()
{
    if (timerSlot())
        timerSlot()->stop();
    // Returning without schedule() breaks the chain until resizeDataBase() is called again.
    if (!systemManagerVar()) {
        qWarning("Cache upkeep stopped: no display frames");
        return;
    }
    if (threadSlot())
        threadSlot()->deleteLater();
    auto check = std::make_shared<CacheCheck>();
    auto *runner = new utility::PseudoThread(systemManagerVar(), [check](const QVariant &) { return check->resize(); });
    threadSlot() = runner;
    // The pause counts from the end of a check, so a long trim never overlaps the next one.
    QObject::connect(runner, &utility::PseudoThread::threadComplete, runner, [] { schedule(NextCheckMs); });
}

double DaoUtils::limitBytes(double mbCache)
{
    // A setting of 50 gives 52428800 + 800000 = 53228800 bytes.
    return mbCache * 1048576.0 + double(LimitSlackBytes);
}

void DaoUtils::deleteAll()
{
    const QList<TileCacheStore *> stores = SQLMaps::cacheStores();
    for (TileCacheStore *store : stores)
        store->clear();
    // Runs after the last clear(), so one pass covers the pages freed by all stores.
    stores.first()->compact();
}
