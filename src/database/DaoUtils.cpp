#include "database/DaoUtils.h"

#include <QFileInfo>
#include <exception>

#include "database/SQLMaps.h"
#include "database/SQLMapsEuro.h"
#include "database/SQLMapsMediterraneo.h"
#include "database/SQLMapsNOAA.h"
#include "database/SQLMapsNewZealand.h"
#include "database/SQLMapsOcean.h"
#include "database/SQLMapsOpenSea.h"
#include "database/SQLMapsWorld.h"
#include "platform/device/FrameSource.h"
#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"
#include "utility/PseudoThread.h"
#include "utility/SettingObj.h"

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
    if (!systemManagerVar()) {
        qWarning("Cache upkeep stopped: no display frames");
        return;
    }
    if (threadSlot())
        threadSlot()->deleteLater();
    auto *runner = new utility::PseudoThread(systemManagerVar(), &DaoUtils::resize);
    threadSlot() = runner;
    QObject::connect(runner, &utility::PseudoThread::threadComplete, runner, [] { schedule(NextCheckMs); });
}

double DaoUtils::limitBytes(double mbCache)
{
    return mbCache * 1048576.0 + double(LimitSlackBytes);
}

bool DaoUtils::resize(const QVariant &)
{
    try {
        const QFileInfo file(StoragePaths::appStorageFile(ConstVar::dbname));
        if (!file.exists())
            return false;
        const double mbCache = SettingObj::getInstance().mbCache();
        // A cache setting that is no number compares false: no trim.
        if (double(file.size()) > limitBytes(mbCache))
            SQLMaps::getInstance().resizeDataBaseExternal();
    } catch (const std::exception &e) {
        qWarning("Cache upkeep check failed: %s", e.what());
    } catch (...) {
        qWarning("Cache upkeep check failed");
    }
    return false;
}

void DaoUtils::deleteAll()
{
    SQLMaps::getInstance().deleteAll();
    SQLMapsEuro::getInstance().deleteAll();
    SQLMapsOcean::getInstance().deleteAll();
    SQLMapsOpenSea::getInstance().deleteAll();
    SQLMapsWorld::getInstance().deleteAll();
    SQLMapsNOAA::getInstance().deleteAll();
    SQLMapsNewZealand::getInstance().deleteAll();
    SQLMapsMediterraneo::getInstance().deleteAll();
}
