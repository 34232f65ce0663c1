// What a real client would not send, secrets at rest, and data kept across runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>

#include "StandInServerTest.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/AsyncToken.h"
#include "platform/remoting/FlexMessages.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/ImageSync/ImageSync.h"
#include "services/UserService/UserService.h"

namespace {
// Sends the server malformed, oversized and damaged requests, then checks that it still answers,
// keeps passwords out of its files, and holds its data across a stop or a kill. Raw requests go
// over a plain socket through exchange, with amfExchange adding the packet coding on top;
// well-formed calls go through the service proxies. Tests that restart the server must end the
// first process before a second one opens the same data file, and then read answers through the
// second.
const QByteArray kGateway = "/TidewiseCorvalePHP/public/gateway.php";

// One raw exchange; the whole answer as the server sent it before closing or going quiet.
QByteArray exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A failed connection gives an empty answer, which then fails the callers' status checks.
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    QByteArray answer;
    // Ends when the server closes or stays silent for 1.5 seconds, so an answer split over several
    // reads is still gathered whole.
    while (socket.waitForReadyRead(1500))
        answer += socket.readAll();
    return answer;
}

// The length is taken from the body, so the framing stays right however damaged the content is.
// Asking for the connection to be closed lets exchange finish without waiting out its silence
// limit.
QByteArray post(const QByteArray &path, const QByteArray &body, const QByteArray &extraHead = {})
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\nConnection: close\r\n"
        + extraHead + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

FlexMessages::Reply amfExchange(quint16 port, const AmfValue &message)
{
    const QByteArray answer = exchange(port, post(kGateway, FlexMessages::requestPacket(message, "/1")));
    // The blank line ends the head; the packet starts four bytes after this index.
    const qsizetype head = answer.indexOf("\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(40).toStdString();
    return FlexMessages::readReply(AmfPacket::decode(answer.mid(head + 4)), "/1");
}

using RobustnessTest = StandInServerTest;

// Each case uses a fresh connection and compares only the status code, not the reason text.
TEST_F(RobustnessTest, MalformedAndOversizedRequestsGetAnHttpStatusAndTheServerGoesOn)
{
    struct Case {
        const char *what;
        QByteArray request;
        const char *status;
    };
    // The case beyond the bound declares 100,000,000 bytes but sends none, so the 413 has to come
    // from the head alone.
    QList<Case> cases = {
        {"garbage body", post(kGateway, "\x11\x22garbage\x00\xff"), "400"},
        {"empty body", post(kGateway, ""), "400"},
        {"a GET", "GET " + kGateway + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "405"},
        {"another path", post("/other.php", "x"), "404"},
        {"a body beyond the bound", "POST " + kGateway + " HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n", "413"},
        {"no length", "POST " + kGateway + " HTTP/1.1\r\nConnection: close\r\n\r\n", "411"},
        {"chunked", "POST " + kGateway + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "501"},
        {"a head beyond the bound", "POST " + kGateway + " HTTP/1.1\r\nX-Long: " + QByteArray(20000, 'a') + "\r\n\r\n",
         "431"},
        {"no request line", "\r\n\r\n", "400"},
    };
    // 51 valid pings numbered /1 to /51: nothing but their count can be the reason for the 400.
    AmfPacket batch;
    for (int i = 0; i < 51; ++i)
        batch.bodies.append({"null", QStringLiteral("/%1").arg(i + 1), AmfValue::list({FlexMessages::ping()})});
    cases.append({"too many messages in one packet", post(kGateway, batch.encode()), "400"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray answer = exchange(server.port(), c.request);
        EXPECT_TRUE(answer.startsWith(QByteArray("HTTP/1.1 ") + c.status)) << answer.left(40).toStdString();
    }
    // An ordinary login after all the bad requests shows the server still works; an unknown
    // account is answered with false, not a fault.
    UserService users(&owner);
    EXPECT_EQ(CALL(users, login, "nobody@example.org", "x"), AmfValue(false));
}

TEST_F(RobustnessTest, UnreadableCallsAreAnsweredWithAnErrorMessage)
{
    // A packet that decodes but carries no remoting message, and one to an unknown destination.
    EXPECT_TRUE(amfExchange(server.port(), AmfValue("just a text")).isFault);
    const FlexMessages::Reply unknown
        = amfExchange(server.port(), FlexMessages::remoting("NoSuchService", "NoSuchService", "op", {}, "nil"));
    EXPECT_TRUE(unknown.isFault);
    // Here the destination exists and only the operation is unknown, so the fault code is checked
    // too.
    EXPECT_EQ(amfExchange(server.port(), FlexMessages::remoting("UserService", "UserService", "noSuchOp", {}, "nil"))
                  .fault.faultCode,
              "Server.ResourceUnavailable");
    // A ping still opens a channel with an id of its own.
    const FlexMessages::Reply ping = amfExchange(server.port(), FlexMessages::ping());
    EXPECT_FALSE(ping.isFault);
    EXPECT_FALSE(ping.headers[FlexMessages::kDSId].toString().isEmpty());

    // Through the proxies: texts beyond their bounds and arguments of the wrong kind are faults.
    Group groups(&owner);
    ImageSync gallery(&owner);
    UserService users(&owner);
    const QString longName(10000, QLatin1Char('n'));
    EXPECT_TRUE(OUTCOME(groups, createGroup, "a@b.c", "p", longName, "", "", "", "", "", 1).isFault);
    EXPECT_TRUE(
        OUTCOME(gallery, save, "a@b.c", "p", "t", QString(3 * 1024 * 1024, 'x'), "", "", "", "", 420, 420).isFault);
    EXPECT_TRUE(
        OUTCOME(gallery, save, "a@b.c", "p", "t", QString(9 * 1024 * 1024, 'x'), "", "", "", "", 420, 420).isFault);
    // An object stands where the email text belongs.
    EXPECT_TRUE(OUTCOME(users, login, AmfValue(AmfObject::dynamic({{"x", 1}})), "p").isFault);
    // The same email was used in the refused calls above; INSERT shows that none of them left an
    // account behind.
    EXPECT_EQ(CALL(users, createAccount, "a@b.c", "p"), AmfValue("INSERT"));
}

TEST_F(RobustnessTest, DamagedPacketsNeverBringTheServerDown)
{
    // Starting from a valid packet lets the damage reach deep into the decoder instead of failing
    // at the first byte.
    const QByteArray valid = FlexMessages::requestPacket(
        FlexMessages::remoting("Group", "Group", "createGroup",
                               {"a@b.c", "p", "Name", "Desc", "", "City", "State", "avatar", 1}, "nil"),
        "/1");
    // A fixed seed repeats the same damage on every run, so a failing round number is enough to
    // reproduce it.
    quint32 seed = 12345;
    // Unsigned arithmetic wraps at 32 bits. The first draw is 3554416254, whose remainder by 4 is
    // 2, so round 0 overwrites up to 3 bytes.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 150; ++round) {
        QByteArray damaged = valid;
        for (int flips = 1 + int(next() % 4); flips > 0; --flips)
            damaged[int(next() % quint32(damaged.size()))] = char(next() >> 16);
        // Rounds 0, 10, 20 and so on to 140 are also cut short, possibly to nothing.
        if (round % 10 == 0)
            damaged.truncate(int(next() % quint32(damaged.size())));
        const QByteArray answer = exchange(server.port(), post(kGateway, damaged));
        // Damage can leave a packet that still decodes, so 200 is as valid as 400; an empty
        // answer, as from a crashed server, fails.
        ASSERT_TRUE(answer.startsWith("HTTP/1.1 200") || answer.startsWith("HTTP/1.1 400"))
            << "round " << round << ": " << answer.left(40).toStdString();
    }
    UserService users(&owner);
    EXPECT_EQ(CALL(users, login, "nobody@example.org", "x"), AmfValue(false));
}

TEST_F(RobustnessTest, PasswordsAreNeitherStoredInTheClearNorLogged)
{
    const QString password = QStringLiteral("Zebra-Quartz-771");
    UserService users(&owner);
    EXPECT_EQ(CALL(users, createAccount, "skipper@example.org", password), AmfValue("INSERT"));
    EXPECT_EQ(CALL(users, login, "skipper@example.org", password), AmfValue(true));
    EXPECT_EQ(CALL(users, changePassword, "skipper@example.org", password, password + "2"), AmfValue(true));
    // Stopping first lets the log receive its last line, which is checked below.
    server.stop();
    QByteArray stored;
    // SQLite may hold recent rows in the write-ahead file beside the database, so both are
    // searched. That file can be gone after a clean close, hence the tolerated open failure.
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        QFile f(server.dataFile() + suffix);
        if (f.open(QIODevice::ReadOnly))
            stored += f.readAll();
    }
    QFile log(server.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    // These positive checks keep the searches for secrets meaningful: empty files would pass those
    // too.
    EXPECT_TRUE(stored.contains("pbkdf2-sha256$"));
    EXPECT_TRUE(logged.contains("UserService.login ok"));
    EXPECT_TRUE(logged.trimmed().endsWith("stopped")) << "no clean shutdown on SIGTERM";
    for (const QByteArray &secret : {password.toUtf8(), (password + "2").toUtf8()}) {
        EXPECT_FALSE(stored.contains(secret));
        EXPECT_FALSE(logged.contains(secret));
    }
}

TEST_F(RobustnessTest, DataOutlivesARestart)
{
    UserService users(&owner);
    EXPECT_EQ(CALL(users, createAccount, "keeper@example.org", "pw"), AmfValue("INSERT"));
    // The first server has to be down before another opens its data file.
    server.stop();
    StandInServer again;
    ASSERT_TRUE(again.start(server.dataFile()));
    UserService later(&owner);
    EXPECT_EQ(again.result("UserService", later.login("keeper@example.org", "pw")), AmfValue(true));
}

TEST_F(RobustnessTest, UploadsOutliveACrashOfTheServer)
{
    // Enough large pictures that the log is copied back while the server
    // runs, then a kill: what was answered true must all be there.
    UserService users(&owner);
    ImageSync gallery(&owner);
    EXPECT_EQ(CALL(users, createAccount, "crew@example.org", "pw"), AmfValue("INSERT"));
    // Twelve pictures of 620,000 characters make 7,440,000, well past the 4,194,304 bytes the data
    // file must exceed below.
    constexpr int kUploads = 12;
    // Each picture repeats its own letter, A to L, so a mix-up between rows shows.
    const auto picture = [](int i) { return QString(620000, QLatin1Char(char('A' + i))); };
    for (int i = 0; i < kUploads; ++i)
        ASSERT_EQ(CALL(gallery, save, "crew@example.org", "pw", "t", picture(i), "", "", "", "", 420, 420),
                  AmfValue(true));
    // The copy back happens beside the calls, not in them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(server.dataFile()).size() > 4 * 1024 * 1024; }, 10000));
    // Unlike stop, this gives the server no orderly shutdown in which to finish its writing.
    server.kill();

    StandInServer again;
    ASSERT_TRUE(again.start(server.dataFile()));
    ImageSync later(&owner);
    const QList<AmfValue> all = AnswerReader::rows(again.result("ImageSync", later.loadALL()));
    // The exact count catches a lost upload as well as a doubled one.
    ASSERT_EQ(all.size(), kUploads);
    // Checks the first and last uploads: picture 0 is at index 11 of the list, picture 11 at index
    // 0.
    for (const int i : {0, kUploads - 1}) {
        // Newest first.
        const AmfValue id = all[kUploads - 1 - i][QStringLiteral("IDIMAGE")];
        const QList<AmfValue> detail
            = AnswerReader::rows(again.result("ImageSync", later.loadImage(id, "crew@example.org", "pw")));
        ASSERT_EQ(detail.size(), 1);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 620,000
        // characters.
        EXPECT_TRUE(detail[0][QStringLiteral("CIMAGE")] == AmfValue(picture(i))) << "picture " << i;
    }
}
}
