#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QNetworkReply;

// The elevation panel of the chart and navigation screens: while open it
// asks the elevation service for the height at the own position, sooner the
// faster the boat goes, and charts the last samples. The samples are shared
// by every panel and outlive the screens.
//
// Screens open and close it with the events NAVIGATION_ENTER and
// NAVIGATION_CLOSE (`dispatchEvent`). The poll timer's handler (`callDeep`)
// and the scheduling (`startCall`) are public so tests can run them.
class GraphicsDeep : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GraphicsDeepLogic)
    Q_PROPERTY(bool enlarged READ enlarged NOTIFY enlargedChanged)
    Q_PROPERTY(double panelScale READ panelScale NOTIFY enlargedChanged)
    Q_PROPERTY(bool chartAttached READ chartAttached NOTIFY chartAttachedChanged)
    // The samples once the chart is attached, none before.
    Q_PROPERTY(QVariant chartData READ chartData NOTIFY chartDataChanged)

public:
    static inline const QString NAVIGATION_ENTER = QStringLiteral("NAVIGATION_ENTER");
    static inline const QString NAVIGATION_CLOSE = QStringLiteral("NAVIGATION_CLOSE");
    static constexpr int FirstCallMs = 1000;
    static constexpr int ShortestWaitMs = 10000;
    static constexpr int LongestWaitMs = 60000;
    static constexpr int MaxSamples = 11;
    static constexpr int DefaultTimeoutMs = 20000;
    static constexpr qint64 MaxReplyBytes = 256 * 1024;
    static constexpr double SmallScale = 0.6;

    explicit GraphicsDeep(QObject *parent = nullptr);

    // The wait before the next request, by speed (m/s) and the chart setting.
    static int waitMs(double speed, int elevationGrafico);

    // NAVIGATION_ENTER opens the panel and schedules the next request;
    // NAVIGATION_CLOSE closes it and cancels the pending timer. Others are ignored.
    Q_INVOKABLE void dispatchEvent(const QString &type);
    // Schedules the next request: one pending timer at most.
    void startCall();
    // The timer's handler: sends the request unless one is in flight or the chart is off.
    void callDeep();
    // A tap: between scale 0.6 and 1.
    Q_INVOKABLE void tap();

    bool isOpen() const { return m_open; }
    bool requestInFlight() const { return m_inFlight; }
    bool hasPendingTimer() const { return m_timer.isActive(); }
    int pendingWaitMs() const { return m_timer.interval(); }
    // When the pending timer fires, by the panel's clock.
    qint64 dueAtMs() const { return m_dueAt; }
    bool enlarged() const { return m_enlarged; }
    double panelScale() const { return m_enlarged ? 1.0 : SmallScale; }
    bool chartAttached() const { return m_attached; }
    QVariant chartData() const;

    // Milliseconds since the epoch; tests set their own.
    std::function<qint64()> clock;

signals:
    void enlargedChanged();
    void chartAttachedChanged();
    void chartDataChanged();
    // One request ended: with a sample, without one, or failed.
    void replied();

private:
    void send();
    void finished(QNetworkReply *reply);
    void addSample(double elevation);

    bool m_firstCall = true;
    bool m_inFlight = false;
    bool m_open = false;
    bool m_attached = false;
    bool m_enlarged = false;
    qint64 m_dueAt = 0;
    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;
};
