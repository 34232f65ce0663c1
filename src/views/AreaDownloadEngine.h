#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <deque>
#include <memory>
#include <vector>

class OrderedTileMap;
class SaveTilesUtils;

// The download run of the chart area screen: hands the tiles of an analysed
// area to fifteen download slots in short timer ticks, checks now and then
// that the link costs no mobile data, shows progress, stops, and tells the
// screen how the run ended. A tile counts only once it is stored; a failed
// one is tried again later in the same run, a few times.
class AreaDownloadEngine : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AreaDownloadRun)
    QML_UNCREATABLE("The download screen makes its run")
    Q_PROPERTY(double valueProgressBar READ valueProgressBar NOTIFY progressChanged)
    Q_PROPERTY(QString tileInfo READ tileInfo NOTIFY progressChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static constexpr int FirstTickMs = 2000;
    static constexpr int TickMs = 25;
    // Work of one tick before it yields.
    static constexpr int TickWorkMs = 5000;
    // Every 60th pass of the hand-out loop ends its tick.
    static constexpr int PassesBeforeYield = 59;
    static constexpr int SlotCount = 15;
    // The link is checked each time this many more tiles have been handed out,
    // and the slots are replaced each time this many more have.
    static constexpr int WifiCheckEvery = 500;
    static constexpr int SlotRenewalEvery = 1000;
    // Fetches of one tile in one run, the first included.
    static constexpr int MaxAttempts = 3;

    enum class End {
        Finished, // every tile handed out and every fetch over
        Stopped, // the stop button
        NoWiFi, // mobile data not allowed and the link is not Wi-Fi
        NoList, // no area was analysed
        Abandoned, // the screen was left
    };
    Q_ENUM(End)

    explicit AreaDownloadEngine(QObject *parent = nullptr);
    ~AreaDownloadEngine() override;

    // Starts a run over the list from the position given (a resume's saved
    // count), the first tick after FirstTickMs, and keeps the device awake.
    // A new map empties the offline store, but only when its first tile is
    // stored, so a run that stores nothing keeps the charts there. False,
    // with nothing changed, while a run goes on.
    bool start(std::shared_ptr<const OrderedTileMap> list, qsizetype from, bool newMap);
    // The tick.
    void exectureDownload();
    // Ends the run at once: the pending tick is cancelled.
    void stop();
    // The screen goes: the run ends without a message.
    void abandon();

    bool isRunning() const { return m_running; }
    // Position of the next new tile to hand out.
    qsizetype count() const { return m_count; }
    int waitingDownload() const { return m_waitingDownload; }
    bool isStopDownload() const { return m_isStopDownload; }
    double valueProgressBar() const { return m_valueProgressBar; }
    QString tileInfo() const { return m_tileInfo; }
    const QTimer &fileTimer() const { return m_fileTimer; }
    int busySlots() const;

    // The position a resume must start from: that of the first tile, in list
    // order, that is not stored; none (-1) when no run has been started.
    qsizetype resumePosition() const;
    // Tiles of the last run stored, and whether all of them were.
    qsizetype storedCount() const { return m_stored; }
    bool allStored() const;
    // The last run was a new map and has emptied the offline store for it.
    bool emptiedStore() const { return m_newMap && !m_clearPending; }

signals:
    void progressChanged();
    void runningChanged();
    void ended(AreaDownloadEngine::End how);

private:
    enum class TileState : quint8 { Waiting, InFlight, Stored, Failed };

    void wait(int delayMs);
    void showCount();
    void finish(End how);
    static void releaseKeepAwake();
    void renewSlots();
    SaveTilesUtils *firstFreeSlot() const;
    // Next tile to hand out: a new one, else one to try again; -1 for none.
    qsizetype nextTile() const;
    void handOut(qsizetype index, SaveTilesUtils &slot);
    // The key is empty when nothing was stored.
    void fetchEnded(qsizetype index, const QString &storedKey);
    void failedAttempt(qsizetype index);
    // A new map's store is emptied once its first tile is in, this run's tiles kept.
    void clearStoreKeepingRun();
    void setProgress(double value, const QString &info);
    void watchSlot(SaveTilesUtils *slot);

    std::shared_ptr<const OrderedTileMap> m_list;
    qsizetype m_count = 0;
    int m_waitingDownload = 0;
    bool m_isStopDownload = false;
    bool m_running = false;
    bool m_clearPending = false;
    bool m_newMap = false;
    bool m_firstTick = true;
    qsizetype m_lastWifiBlock = 0;
    qsizetype m_lastRenewalBlock = 0;
    QTimer m_fileTimer;
    QList<SaveTilesUtils *> m_slots;
    std::vector<TileState> m_state;
    std::vector<quint8> m_attempts;
    std::deque<qsizetype> m_retry;
    // The list position of each fetch of this run under way, by tile key.
    QHash<QString, qsizetype> m_carrying;
    // Reports each slot still owes, of this run or an earlier one.
    QHash<const SaveTilesUtils *, int> m_outstanding;
    qsizetype m_inFlight = 0;
    qsizetype m_stored = 0;
    int m_run = 0;
    double m_valueProgressBar = 0;
    QString m_tileInfo;
};
