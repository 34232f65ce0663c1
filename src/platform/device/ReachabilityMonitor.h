#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

class QNetworkReply;

// Tries a request once when started and reports whether its address could
// be reached. A try that takes longer than the time-out counts as not.
class ReachabilityMonitor : public QObject
{
    Q_OBJECT

public:
    ReachabilityMonitor(const QNetworkRequest &request, int timeoutMs, QObject *parent = nullptr);
    ~ReachabilityMonitor() override;

    void start();
    bool available() const { return m_available; }
    bool hasReported() const { return m_reported; }

signals:
    void status(bool available);

private:
    void finished();

    QNetworkRequest m_request;
    int m_timeoutMs;
    QPointer<QNetworkReply> m_reply;
    bool m_available = false;
    bool m_reported = false;
};
