/*
 * Runs an HTTP server on the loopback address that passes each request body to a gateway backed by
 * an SQLite file. Options are checked first, then log, database, gateway and endpoint are set up
 * in that order, since the later ones use the earlier. A signal becomes a byte on a socket pair,
 * which makes the event loop quit. The process returns 2 for a bad port and 1 when a part cannot
 * start.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "AllocatorTuning.h"
#include "Gateway.h"
#include "HttpEndpoint.h"
#include "ServerDatabase.h"
#include "ServerLog.h"

namespace {
const QString kGatewayPath = QStringLiteral("/TidewiseCorvalePHP/public/gateway.php");
// End 1 is written by the signal handler, end 0 is watched by the event loop; both stay -1 until
// socketpair fills them.
int signalPipe[2] = {-1, -1};

// A signal handler may call only async-signal-safe functions such as write, so quitting is left to
// the notifier set up in main.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}
}

int main(int argc, char *argv[])
{
    AllocatorTuning::keepLargeBuffers();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvale-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in for the maker's server, on the loopback interface."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8642"));
    QCommandLineOption dataOption(QStringLiteral("data"),
                                  QStringLiteral("SQLite file of the server's data (default: a temporary one)."),
                                  QStringLiteral("file"));
    QCommandLineOption logOption(QStringLiteral("log"),
                                 QStringLiteral("File for one line per call ('-': none; default: standard error)."),
                                 QStringLiteral("file"));
    parser.addOptions({portOption, dataOption, logOption});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The range test must precede the cast to quint16 below, which would turn 70000 into 4464.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "corvale-server: --port needs a number from 0 to 65535\n");
        return 2;
    }

    // Declared before the database, so it is destroyed after it: the folder is removed only once
    // the database object is gone.
    QTemporaryDir scratch;
    QString dataPath = parser.value(dataOption);
    if (dataPath.isEmpty()) {
        if (!scratch.isValid()) {
            std::fprintf(stderr, "corvale-server: no temporary folder for the data\n");
            return 1;
        }
        dataPath = scratch.filePath(QStringLiteral("server.sqlite"));
    }

    ServerLog log;
    if (!log.open(parser.value(logOption))) {
        std::fprintf(stderr, "corvale-server: cannot write the log file\n");
        return 1;
    }
    ServerDatabase db;
    try {
        db.open(dataPath);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "corvale-server: %s\n", e.what());
        return 1;
    }
    Gateway gateway(db, log);
    // The handler holds the gateway by reference, so the gateway must outlive the endpoint; the
    // order of declaration sees to that.
    HttpEndpoint endpoint(kGatewayPath, [&gateway](const QByteArray &body) {
        const Gateway::Reply r = gateway.handle(body);
        return HttpEndpoint::Response{r.status, r.status == 200 ? QByteArray("application/x-amf") : QByteArray(),
                                      r.body};
    });
    if (!endpoint.listen(QHostAddress::LocalHost, quint16(port))) {
        std::fprintf(stderr, "corvale-server: cannot listen on port %u: %s\n", port,
                     qPrintable(endpoint.errorString()));
        return 1;
    }

    // SIGINT and SIGTERM end the event loop, so the store closes cleanly.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }

    // Prints the endpoint's own port, because with --port 0 the number is known only after
    // listening.
    std::printf("corvale-server listening on http://127.0.0.1:%u (%d operations)\n", endpoint.port(),
                gateway.operationCount());
    // Output to a pipe is buffered in blocks, so without the flush a waiting parent process would
    // not see the line.
    std::fflush(stdout);
    const int rc = app.exec();
    log.line(QStringLiteral("stopped"));
    return rc;
}
