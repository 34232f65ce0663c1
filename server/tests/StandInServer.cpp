#include "StandInServer.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/remoting/AsyncToken.h"
#include "utility/BuildConfig.h"

StandInServer::StandInServer() = default;

StandInServer::~StandInServer()
{
    stop();
}

bool StandInServer::start(const QString &dataFile)
{
    m_dataFile = dataFile.isEmpty() ? m_dir.filePath(QStringLiteral("server.sqlite")) : dataFile;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // Under AddressSanitizer, unwinding every allocation's stack through the
    // unwind tables (as the tests' own leak suppressions need) makes the
    // server take minutes; its checks are the same with the frame-pointer
    // unwinder, which only shortens the stacks it reports.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan.isEmpty() ? QStringLiteral("fast_unwind_on_malloc=1")
                                      : asan + QStringLiteral(":fast_unwind_on_malloc=1"));
    m_process->setProcessEnvironment(environment);
    m_process->start(QStringLiteral(CORVALE_SERVER_EXE),
                     {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_dataFile,
                      QStringLiteral("--log"), logFile()});
    if (!m_process->waitForStarted(10000))
        return false;
    const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QByteArray out;
    while (m_process->state() == QProcess::Running) {
        if (!m_process->waitForReadyRead(10000))
            return false;
        out += m_process->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(out));
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            BuildConfig::setValue(QStringLiteral("SERVER_BASE"), baseUrl());
            return true;
        }
    }
    return false;
}

void StandInServer::stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(10000))
        m_process->kill();
    m_process->waitForFinished(5000);
    // Under the sanitizers the server reports leaks and undefined behaviour
    // as it exits: those fail the test like a wrong answer.
    const QByteArray errors = m_process->readAllStandardError();
    EXPECT_FALSE(errors.contains("Sanitizer") || errors.contains("runtime error:")) << errors.toStdString();
}

void StandInServer::kill()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    m_process->waitForFinished(5000);
}

QString StandInServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

StandInServer::Outcome StandInServer::wait(const QString &service, const std::shared_ptr<AsyncToken> &token)
{
    m_covered.insert(service + QLatin1Char('.') + token->operation());
    auto outcome = std::make_shared<Outcome>();
    // A loop of its own, not a polling wait: a large upload goes out in many
    // turns of the event loop, and a poll sleeps between them.
    // Shared with the responders: an answer after the time-out finds it still there.
    auto loop = std::make_shared<QEventLoop>();
    token->addResponder(
        [outcome, loop](const AmfValue &v) {
            outcome->answered = true;
            outcome->value = v;
            loop->quit();
        },
        [outcome, loop](const AmfFault &f) {
            outcome->answered = true;
            outcome->isFault = true;
            outcome->fault = f;
            loop->quit();
        });
    if (!outcome->answered) {
        QTimer::singleShot(20000, loop.get(), &QEventLoop::quit);
        loop->exec();
    }
    return *outcome;
}

AmfValue StandInServer::result(const QString &service, const std::shared_ptr<AsyncToken> &token)
{
    const Outcome o = wait(service, token);
    EXPECT_TRUE(o.answered) << service.toStdString() << "." << token->operation().toStdString() << " unanswered";
    EXPECT_FALSE(o.isFault) << service.toStdString() << "." << token->operation().toStdString() << ": "
                            << o.fault.faultCode.toStdString() << " " << o.fault.faultString.toStdString();
    return o.value;
}
