#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The bounds of one request.
struct NetworkLimits {
    // 0: the request's own transfer time-out if it has one, else the client's default.
    int timeoutMs = 0;
    qint64 maxReplyBytes = 64LL * 1024 * 1024;
};

// Every HTTP request of the app goes out here, over the one shared access
// manager: each has a finite time-out, names the app in its User-Agent,
// is cut off beyond a size bound, and ends with the object that asked for it.
class NetworkClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultTimeoutMs = 30000;
    using Limits = NetworkLimits;

    explicit NetworkClient(QNetworkAccessManager *manager, QObject *parent = nullptr);

    // The app's client, over NetworkAccess::manager().
    static NetworkClient &shared();

    // The reply is a child of the owner: it is aborted and deleted with it.
    QNetworkReply *get(const QNetworkRequest &request, QObject *owner, Limits limits = {});
    QNetworkReply *head(const QNetworkRequest &request, QObject *owner, Limits limits = {});
    QNetworkReply *post(const QNetworkRequest &request, const QByteArray &body, QObject *owner, Limits limits = {});

    // Why a reply ended early: both end it as an aborted reply.
    static bool timedOut(const QNetworkReply *reply);
    static bool tooLarge(const QNetworkReply *reply);

    static QByteArray userAgent();

private:
    enum class Verb { Get, Head, Post };
    QNetworkReply *send(Verb verb, QNetworkRequest request, const QByteArray &body, QObject *owner, Limits limits);

    QNetworkAccessManager *m_manager;
};
