// Calls per second of the stand-in (a log-in, a 420 x 420 picture upload)
// from 1 and 16 clients at once, against bare HTTP POSTs of the same body and
// answer sizes to a trivial endpoint on the same HTTP layer, in the same run.
// Prints each as a ratio to that transport limit (target: at most 2).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "AllocatorTuning.h"
#include "Gateway.h"
#include "HttpEndpoint.h"
#include "ServerDatabase.h"
#include "ServerLog.h"
#include "platform/remoting/FlexMessages.h"

namespace {
const QString kPath = QStringLiteral("/TidewiseCorvalePHP/public/gateway.php");

QByteArray httpPost(const QByteArray &body)
{
    return "POST " + kPath.toUtf8()
        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\n"
          "Content-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The packet serves two uses: handed straight to gateway.handle(), or wrapped by httpPost() and
// sent over a socket.
QByteArray call(const QString &service, const QString &operation, const QList<AmfValue> &args)
{
    return FlexMessages::requestPacket(FlexMessages::remoting(service, service, operation, args, "nil"), "/1");
}

// One client: a keep-alive connection sending the request `count` times.
bool client(quint16 port, const QByteArray &request, int count)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Without TCP_NODELAY the last short segment of a request could wait for earlier ones to be
    // acknowledged, and that wait would be measured as server time.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    QByteArray buffer;
    char chunk[65536];
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        // send() may take only part of a large body, so the loop goes on from the offset reached.
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return instead of a
        // signal that ends the process.
        for (qsizetype sent = 0; sent < request.size();) {
            const ssize_t n = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                ok = false;
                break;
            }
            sent += n;
        }
        // Full length of the reply, head and body together; -1 until the blank line that ends the
        // head has arrived.
        qsizetype need = -1;
        while (ok) {
            const qsizetype head = buffer.indexOf("\r\n\r\n");
            if (need < 0 && head >= 0) {
                // The value starts 16 characters on, the length of the header's name, colon and
                // space, which must be spelled exactly so. A head ending at offset 80 with a
                // Content-Length of 500 gives 80 + 4 + 500 = 584.
                const qsizetype at = buffer.indexOf("Content-Length: ");
                need = head + 4 + buffer.mid(at + 16, buffer.indexOf("\r\n", at) - at - 16).toLongLong();
                ok = buffer.startsWith("HTTP/1.1 200");
            }
            if (need >= 0 && buffer.size() >= need) {
                // Only this reply is taken off; the next one is parsed from the start of the
                // buffer.
                buffer.remove(0, need);
                break;
            }
            // Zero means the peer closed before the reply was whole, which counts as a failure
            // just as an error does.
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ok = false;
                break;
            }
            buffer.append(chunk, int(n));
        }
    }
    ::close(fd);
    return ok;
}

double callsPerSecond(quint16 port, const QByteArray &request, int clients, int total)
{
    // Written from several client threads, hence atomic. The threads hold references to it and to
    // the request, so they must be joined before this function returns.
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            if (!client(port, request, total / clients))
                ok = false;
        });
    for (auto &t : threads)
        t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok)
        std::fprintf(stderr, "a client failed\n");
    // Counts the calls really planned, since the integer division drops a remainder: 1,000 calls
    // among 16 clients would be 62 each, 992 in all.
    return (total / clients) * clients / seconds;
}

// An endpoint with its own thread and event loop, as the server runs it.
class Served
{
public:
    // The endpoint has no parent, because Qt does not move an object with a parent to another
    // thread. It listens from inside its own thread, on a free port the system picks for 0, and
    // the blocking call makes port() usable once the constructor returns.
    explicit Served(HttpEndpoint::Handler handler)
        : m_endpoint(new HttpEndpoint(kPath, std::move(handler)))
    {
        m_endpoint->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_endpoint, [this] { m_endpoint->listen(QHostAddress::LocalHost, 0); }, Qt::BlockingQueuedConnection);
    }
    ~Served()
    {
        // The endpoint is deleted in the thread it lives in, while that thread's event loop still
        // runs; after quit() the blocking call would wait forever. The wait() is needed because
        // destroying a running QThread aborts the program.
        QMetaObject::invokeMethod(
            m_endpoint, [this] { delete m_endpoint; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    quint16 port() const { return m_endpoint->port(); }

private:
    QThread m_thread;
    HttpEndpoint *m_endpoint;
};
}

int main(int argc, char *argv[])
{
    // As the server runs; both endpoints profit alike.
    AllocatorTuning::keepLargeBuffers();
    QCoreApplication app(argc, argv);
    // Declared before the database, so the folder is removed only after the database object is
    // gone.
    QTemporaryDir dir;
    ServerDatabase db;
    db.open(dir.filePath(QStringLiteral("bench.sqlite")));
    ServerLog log;
    log.open(QStringLiteral("-"));
    Gateway gateway(db, log);

    const QString email = QStringLiteral("bench@example.org"), password = QStringLiteral("bench-password");
    // The account has to exist before the log-in and the upload below, which use the same
    // credentials.
    gateway.handle(call(QStringLiteral("UserService"), QStringLiteral("createAccount"), {email, password}));
    const QString picture(620000, QLatin1Char('Q')); // a deflated 420 x 420 photo in Base64
    const QString thumbnail(6000, QLatin1Char('T'));
    struct Load {
        const char *name;
        QByteArray body;
        int total;
    };
    const Load loads[] = {
        {"log-in", call(QStringLiteral("UserService"), QStringLiteral("login"), {email, password}), 4000},
        {"picture upload 420x420",
         call(QStringLiteral("ImageSync"), QStringLiteral("save"),
              {email, password, thumbnail, picture, "Italia", "Roma", "nick", "desc", 420, 420}),
         320},
    };

    for (const Load &load : loads) {
        const QByteArray reply = gateway.handle(load.body).body; // also verifies the credentials once
        // The handler uses the gateway from the endpoint's thread. Both endpoints end with this
        // pass of the loop, so the next direct gateway.handle() on the main thread comes after
        // that thread has stopped.
        Served standIn([&gateway](const QByteArray &body) {
            const Gateway::Reply r = gateway.handle(body);
            return HttpEndpoint::Response{r.status, "application/x-amf", r.body};
        });
        Served trivial([reply](const QByteArray &) { return HttpEndpoint::Response{200, "application/x-amf", reply}; });
        const QByteArray request = httpPost(load.body);
        for (const int clients : {1, 16}) {
            const double limit = callsPerSecond(trivial.port(), request, clients, load.total);
            const double served = callsPerSecond(standIn.port(), request, clients, load.total);
            std::printf("%-24s %2d client(s): %9.0f calls/s, transport limit %9.0f calls/s, "
                        "ratio %.2f (limit 2.00)\n",
                        load.name, clients, served, limit, limit / served);
        }
    }
    return 0;
}
