#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

// A small HTTP/1.1 server with keep-alive: POSTs to one path go to the
// handler; every other request, and every request beyond the bounds of
// Limits, gets its status and no call is made.
class HttpEndpoint : public QObject
{
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };
    using Handler = std::function<Response(const QByteArray &body)>;

    HttpEndpoint(QString path, Handler handler, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const;
    QString errorString() const;

private:
    struct Connection {
        QByteArray buffer;
        QTimer *idle = nullptr;
    };

    void accept();
    void read(QTcpSocket *socket);
    // Handles one complete request at the buffer's front; false when more bytes are needed.
    bool serveOne(QTcpSocket *socket, Connection &c);
    void send(QTcpSocket *socket, const Response &response, bool keepAlive);
    void fail(QTcpSocket *socket, int status);

    QString m_path;
    Handler m_handler;
    QTcpServer *m_server;
    QHash<QTcpSocket *, Connection> m_connections;
};
