/*
 * A small HTTP/1.x server that hands the body of a POST to one path to a handler and writes back
 * its response. accept registers each socket with a buffer and an idle timer, read collects the
 * bytes, and serveOne cuts complete requests off the front of the buffer until it returns false.
 * That means either that more bytes are needed or that the connection is closing. Malformed or
 * oversized requests go through fail, which answers and closes.
 */
#include "HttpEndpoint.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "Limits.h"

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    // A status of 500 is served from here, as is any status without a case above.
    default:
        return "Internal Server Error";
    }
}
}

HttpEndpoint::HttpEndpoint(QString path, Handler handler, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_handler(std::move(handler))
    , m_server(new QTcpServer(this))
{
    m_server->setMaxPendingConnections(Limits::kConnections);
    connect(m_server, &QTcpServer::newConnection, this, &HttpEndpoint::accept);
}

bool HttpEndpoint::listen(const QHostAddress &address, quint16 port)
{
    return m_server->listen(address, port);
}

quint16 HttpEndpoint::port() const
{
    return m_server->serverPort();
}

QString HttpEndpoint::errorString() const
{
    return m_server->errorString();
}

void HttpEndpoint::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Beyond the limit the socket is dropped without an answer and never enters m_connections.
        if (m_connections.size() >= Limits::kConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Connection c;
        // As a child of the socket the timer is deleted with it. It runs once and aborts the
        // connection unless read restarts it in time.
        c.idle = new QTimer(socket);
        c.idle->setSingleShot(true);
        c.idle->setInterval(Limits::kIdleMs);
        connect(c.idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
        c.idle->start();
        m_connections.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            // Deleted later, because the socket is still emitting this signal.
            socket->deleteLater();
        });
    }
}

void HttpEndpoint::read(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->buffer += socket->readAll();
    it->idle->start();
    while (socket->state() == QAbstractSocket::ConnectedState) {
        // Looked up again on each pass: answering may close the socket, and its disconnected
        // handler removes the entry.
        it = m_connections.find(socket);
        if (it == m_connections.end() || !serveOne(socket, *it))
            break;
    }
}

bool HttpEndpoint::serveOne(QTcpSocket *socket, Connection &c)
{
    const qsizetype headEnd = c.buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // An unfinished head waits for more bytes until it outgrows its limit.
        if (c.buffer.size() > Limits::kRequestHead)
            fail(socket, 431);
        return false;
    }
    if (headEnd > Limits::kRequestHead) {
        fail(socket, 431);
        return false;
    }
    // Splitting at the line feed leaves a carriage return on each line, which trimmed removes.
    const QList<QByteArray> lines = c.buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        fail(socket, 400);
        return false;
    }
    // -1 stands for no Content-Length at all, so that a POST without one gets 411 while a stated 0
    // is a valid empty body.
    qint64 length = -1;
    // HTTP/1.1 keeps the connection open by default and HTTP/1.0 closes it; a Connection header
    // below can turn either around.
    bool keepAlive = requestLine[2] == "HTTP/1.1";
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail(socket, 400);
            return false;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok || length < 0) {
                fail(socket, 400);
                return false;
            }
        } else if (name == "transfer-encoding") {
            // Only bodies measured by Content-Length are read; with another coding the end of the
            // request could not be found.
            fail(socket, 501);
            return false;
        } else if (name == "connection") {
            const QByteArray v = value.toLower();
            if (v == "close")
                keepAlive = false;
            else if (v == "keep-alive")
                keepAlive = true;
        }
    }
    const QByteArray method = requestLine[0];
    // Taking the path alone drops a query, so "/a?x=1" is compared as "/a".
    const QString path = QUrl(QString::fromLatin1(requestLine[1])).path();
    // Judged by the stated length as soon as the head is complete, before the body is waited for.
    if (length > Limits::kRequestBody) {
        fail(socket, 413);
        return false;
    }
    if (method == "POST" && length < 0) {
        fail(socket, 411);
        return false;
    }
    const qint64 bodyLength = std::max<qint64>(length, 0);
    // With headEnd at 100 and a body of 20, 124 bytes are needed, 4 of them the blank line's.
    // Until then nothing is removed, and the head is parsed again when more arrives.
    if (c.buffer.size() < headEnd + 4 + bodyLength)
        return false;
    const QByteArray body = c.buffer.mid(headEnd + 4, bodyLength);
    // Only this request is cut off; bytes of a following one stay for the next pass of read.
    c.buffer.remove(0, headEnd + 4 + bodyLength);

    Response response;
    // The body has already been taken out of the buffer, so a 404 or 405 can leave the connection
    // open for the next request.
    if (path != m_path)
        response.status = 404;
    else if (method != "POST")
        response.status = 405;
    else
        response = m_handler(body);
    send(socket, response, keepAlive);
    return keepAlive;
}

void HttpEndpoint::send(QTcpSocket *socket, const Response &response, bool keepAlive)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    // disconnectFromHost first sends what is still waiting to be written, where abort would
    // discard it.
    if (!keepAlive)
        socket->disconnectFromHost();
}

void HttpEndpoint::fail(QTcpSocket *socket, int status)
{
    const auto it = m_connections.find(socket);
    // The rest of the input is dropped, since after a refused request the start of the next one is
    // not known. The buffer is the one serveOne is working on, so its callers there return false
    // at once.
    if (it != m_connections.end())
        it->buffer.clear();
    Response r;
    r.status = status;
    send(socket, r, false);
}
