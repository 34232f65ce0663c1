#include "views/AreaDownloadEngine.h"

#include <algorithm>
#include <exception>

#include "database/SQLMapsOffLine.h"
#include "model/OrderedTileMap.h"
#include "model/TileKey.h"
#include "utility/AreaTileAddress.h"
#include "utility/NetUtils.h"
#include "utility/NumberText.h"
#include "utility/SaveTilesUtils.h"
#include "utility/SettingObj.h"
#include "views/AppServices.h"

AreaDownloadEngine::AreaDownloadEngine(QObject *parent)
    : QObject(parent)
{
    m_fileTimer.setSingleShot(true);
    connect(&m_fileTimer, &QTimer::timeout, this, [this] {
        try {
            exectureDownload();
        } catch (const std::exception &e) {
            // A tick that breaks ends the run; what is stored stays stored.
            qWarning("The area download's tick failed: %s", e.what());
            finish(End::Finished);
        }
    });
}

AreaDownloadEngine::~AreaDownloadEngine()
{
    // The slots go with the engine: what they report on the way is not heard.
    for (SaveTilesUtils *slot : findChildren<SaveTilesUtils *>(Qt::FindDirectChildrenOnly))
        disconnect(slot, nullptr, this, nullptr);
    if (m_running)
        releaseKeepAwake();
}

bool AreaDownloadEngine::start(std::shared_ptr<const OrderedTileMap> list, qsizetype from, bool newMap)
{
    if (m_running)
        return false;
    ++m_run;
    m_list = std::move(list);
    const qsizetype size = m_list ? m_list->size() : 0;
    m_count = std::clamp<qsizetype>(from, 0, size);
    m_state.assign(std::size_t(size), TileState::Waiting);
    // What a resume passes over was stored by the run it continues.
    std::fill(m_state.begin(), m_state.begin() + m_count, TileState::Stored);
    m_attempts.assign(std::size_t(size), 0);
    m_retry.clear();
    m_carrying.clear();
    m_inFlight = 0;
    m_stored = 0;
    m_isStopDownload = false;
    m_clearPending = newMap;
    m_newMap = newMap;
    m_firstTick = true;
    m_lastWifiBlock = m_count / WifiCheckEvery;
    m_lastRenewalBlock = m_count / SlotRenewalEvery;
    renewSlots();
    // Until the first tick, the panel shows where this run starts, not where the last one stopped.
    showCount();
    m_running = true;
    emit runningChanged();
    m_fileTimer.start(FirstTickMs);
    // A device that will not stay awake still downloads while it is.
    try {
        AppServices::instance().keepAwake().keepScreenOn(true);
    } catch (const std::exception &e) {
        qWarning("Keep-awake could not be set: %s", e.what());
    }
    return true;
}

void AreaDownloadEngine::exectureDownload()
{
    m_fileTimer.stop();
    if (!m_running)
        return;
    // Checks run when the count has passed a multiple since the last, and at a run's first tick.
    const qsizetype wifiBlock = m_count / WifiCheckEvery;
    if ((m_firstTick || wifiBlock > m_lastWifiBlock)
        && AppServices::instance().store<SettingObj>().downloadphoneconnection() != 1) {
        m_lastWifiBlock = wifiBlock;
        if (!NetUtils::isConnectyByWiFI()) {
            finish(End::NoWiFi);
            return;
        }
    }
    m_firstTick = false;
    if (!m_list) {
        finish(End::NoList);
        return;
    }
    const qsizetype renewalBlock = m_count / SlotRenewalEvery;
    if (renewalBlock > m_lastRenewalBlock) {
        m_lastRenewalBlock = renewalBlock;
        renewSlots();
    }

    QElapsedTimer loop;
    loop.start();
    for (qsizetype next = nextTile(); next >= 0; next = nextTile()) {
        if (m_waitingDownload == PassesBeforeYield) {
            m_waitingDownload = 0;
            wait(TickMs);
            return;
        }
        ++m_waitingDownload;
        SaveTilesUtils *slot = firstFreeSlot();
        if (!slot) {
            wait(TickMs);
            return;
        }
        if (next == m_count)
            ++m_count;
        else
            m_retry.pop_front();
        handOut(next, *slot);
        if (!m_running)
            return;
        if (loop.elapsed() > TickWorkMs) {
            wait(TickMs);
            return;
        }
    }
    // Fetches still out may fail and be tried again: the run waits for them.
    if (m_inFlight > 0) {
        wait(TickMs);
        return;
    }
    finish(End::Finished);
}

void AreaDownloadEngine::wait(int delayMs)
{
    showCount();
    m_fileTimer.start(delayMs);
}

void AreaDownloadEngine::showCount()
{
    const qsizetype size = qsizetype(m_state.size());
    setProgress(size > 0 ? 100.0 * double(m_count) / double(size) : 0,
                NumberText::toText(double(m_count)) + QLatin1Char('/') + NumberText::toText(double(size)));
}

void AreaDownloadEngine::stop()
{
    m_isStopDownload = true;
    if (m_running)
        finish(End::Stopped);
    setProgress(0, m_tileInfo);
}

void AreaDownloadEngine::abandon()
{
    m_isStopDownload = true;
    if (m_running)
        finish(End::Abandoned);
}

void AreaDownloadEngine::finish(End how)
{
    m_fileTimer.stop();
    m_running = false;
    emit runningChanged();
    releaseKeepAwake();
    emit ended(how);
}

// However the run ends, the device may sleep again.
void AreaDownloadEngine::releaseKeepAwake()
{
    try {
        AppServices::instance().keepAwake().keepScreenOn(false);
    } catch (const std::exception &e) {
        qWarning("Keep-awake could not be released: %s", e.what());
    }
}

void AreaDownloadEngine::renewSlots()
{
    // Fetches of the old slots go on and still count; each old slot goes once it has reported them.
    for (SaveTilesUtils *slot : std::as_const(m_slots))
        if (!m_outstanding.contains(slot))
            slot->deleteLater();
    m_slots.clear();
    for (int i = 0; i < SlotCount; ++i) {
        auto *slot = new SaveTilesUtils(this);
        watchSlot(slot);
        m_slots.append(slot);
    }
}

void AreaDownloadEngine::watchSlot(SaveTilesUtils *slot)
{
    // A slot may take its next tile before the last one is reported written:
    // reports are told apart by the tile's key.
    auto reported = [this, slot](const CacheItem &item, bool stored) {
        const auto owed = m_outstanding.find(slot);
        if (owed != m_outstanding.end() && --owed.value() <= 0) {
            m_outstanding.erase(owed);
            if (!m_slots.contains(slot))
                slot->deleteLater();
        }
        const QString key = item.path();
        const auto carried = m_carrying.find(key);
        if (carried == m_carrying.end())
            return;
        const qsizetype index = carried.value();
        m_carrying.erase(carried);
        fetchEnded(index, stored ? key : QString());
    };
    connect(slot, &SaveTilesUtils::stored, this, [reported](const CacheItem &item) { reported(item, true); });
    connect(slot, &SaveTilesUtils::failed, this, [reported](const CacheItem &item) { reported(item, false); });
}

SaveTilesUtils *AreaDownloadEngine::firstFreeSlot() const
{
    for (SaveTilesUtils *slot : m_slots)
        if (slot->isFree)
            return slot;
    return nullptr;
}

int AreaDownloadEngine::busySlots() const
{
    int n = 0;
    for (const SaveTilesUtils *slot : m_slots)
        n += slot->isFree ? 0 : 1;
    return n;
}

qsizetype AreaDownloadEngine::nextTile() const
{
    // The run covers the list as it was at its start.
    if (m_count < qsizetype(m_state.size()))
        return m_count;
    return m_retry.empty() ? -1 : m_retry.front();
}

void AreaDownloadEngine::handOut(qsizetype index, SaveTilesUtils &slot)
{
    // The map type is read for each tile: a change during the run switches the source.
    const CacheItem item
        = AreaTileAddress::downloadItem(m_list->tileAt(index), AppServices::instance().store<SettingObj>().typeMap());
    ++m_attempts[std::size_t(index)];
    if (!slot.loadAndSave(item)) {
        // Offline: nothing fetched, so nothing stored.
        failedAttempt(index);
        return;
    }
    m_state[std::size_t(index)] = TileState::InFlight;
    m_carrying.insert(item.path(), index);
    ++m_outstanding[&slot];
    ++m_inFlight;
}

void AreaDownloadEngine::fetchEnded(qsizetype index, const QString &storedKey)
{
    --m_inFlight;
    if (storedKey.isEmpty()) {
        failedAttempt(index);
        return;
    }
    m_state[std::size_t(index)] = TileState::Stored;
    ++m_stored;
    if (m_clearPending) {
        m_clearPending = false;
        clearStoreKeepingRun();
    }
}

void AreaDownloadEngine::failedAttempt(qsizetype index)
{
    if (m_attempts[std::size_t(index)] < MaxAttempts && m_running) {
        m_state[std::size_t(index)] = TileState::Waiting;
        m_retry.push_back(index);
    } else {
        m_state[std::size_t(index)] = TileState::Failed;
    }
}

void AreaDownloadEngine::clearStoreKeepingRun()
{
    // Tiles are written in batches: those of this run already in the store
    // may not all be reported yet, so every one handed out is kept.
    SQLMapsOffLine &store = AppServices::instance().store<SQLMapsOffLine>();
    TileWrites keep;
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        if (m_state[i] != TileState::InFlight && m_state[i] != TileState::Stored)
            continue;
        const Tile &tile = m_list->tileAt(qsizetype(i));
        const QString key = TileKey::make(tile.z, tile.y, tile.x);
        if (const std::optional<QByteArray> bytes = store.loadMaps(key))
            keep.append({key, *bytes});
    }
    store.deleteAll();
    store.addMapsBatch(keep);
}

qsizetype AreaDownloadEngine::resumePosition() const
{
    if (m_run == 0)
        return -1;
    for (std::size_t i = 0; i < m_state.size(); ++i)
        if (m_state[i] != TileState::Stored)
            return qsizetype(i);
    return qsizetype(m_state.size());
}

bool AreaDownloadEngine::allStored() const
{
    return m_run > 0 && resumePosition() == qsizetype(m_state.size());
}

void AreaDownloadEngine::setProgress(double value, const QString &info)
{
    if (value == m_valueProgressBar && info == m_tileInfo)
        return;
    m_valueProgressBar = value;
    m_tileInfo = info;
    emit progressChanged();
}
