/*
 * Runs the service proxies against a loopback gateway and compares what arrives there with what
 * was passed in. A table lists each operation with its arguments, and templates turn an argument
 * list into a normal method call. One loop then sends the entries in turn, waits for each answer
 * and checks the recorded call. Two further tests cover how a proxy is configured and how results
 * are announced when calls overlap. The server address is a setting shared by the whole process,
 * so each test sets it before creating its proxies.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <utility>

#include "fixtures/LoopbackAmfGateway.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AsyncToken.h"
#include "services/Group/Group.h"
#include "services/GroupChat/GroupChat.h"
#include "services/GroupImage/GroupImage.h"
#include "services/GroupProfile/GroupProfile.h"
#include "services/GroupWayPoints/GroupWayPoints.h"
#include "services/GroupWayPointsCategory/GroupWayPointsCategory.h"
#include "services/ImageSync/ImageSync.h"
#include "services/LocationFind/LocationFind.h"
#include "services/PortsWayPoints/PortsWayPoints.h"
#include "services/ServiceEndpoint.h"
#include "services/UserService/UserService.h"
#include "services/WayPointSync/WayPointSync.h"
#include "utility/BuildConfig.h"

using Answer = LoopbackAmfGateway::Answer;
using Args = QList<AmfValue>;

namespace {
// Calls a proxy method with the list's values as its arguments; the list
// must have exactly the method's arity.
template <typename Proxy, typename Base, typename... A, size_t... I>
std::shared_ptr<AsyncToken> invokeAt(Proxy *p, std::shared_ptr<AsyncToken> (Base::*m)(A...), const Args &a,
                                     std::index_sequence<I...>)
{
    // The index pack expands to a[0], a[1] and so on, one per parameter. Nothing checks the length
    // here, so the caller must have compared it with the arity first. Each parameter type has to
    // accept an AmfValue.
    return (p->*m)(a[I]...);
}

// Base is deduced apart from Proxy because a pointer to an inherited method has the type of the
// class that declares it. An overloaded method could not be deduced at all, and default arguments
// do not apply through a method pointer, so a table entry must supply every argument.
template <typename Proxy, typename Base, typename... A>
std::shared_ptr<AsyncToken> invoke(Proxy *p, std::shared_ptr<AsyncToken> (Base::*m)(A...), const Args &a)
{
    // A fatal assertion cannot be used in a function that returns a value. The mismatch is
    // recorded here instead, and the null token then stops the loop in the test.
    EXPECT_EQ(a.size(), qsizetype(sizeof...(A))) << "argument count";
    if (a.size() != qsizetype(sizeof...(A)))
        return nullptr;
    return invokeAt(p, m, a, std::index_sequence_for<A...>{});
}

// The two names serve both as the trace shown on failure and as the expected destination and
// operation at the gateway.
struct Operation {
    const char *service;
    const char *operation;
    Args arguments; // in wire order, with the types the callers send
    std::function<std::shared_ptr<AsyncToken>(QObject *, const Args &)> call;
};

// The names are made from the C++ identifiers, so a proxy class and its methods must be spelled
// exactly as on the wire. The lambda captures nothing and creates a fresh proxy for each call,
// owned by the parent passed in. Without extra arguments the list is simply empty.
#define OP(Service, op, ...)                                                                                           \
    Operation                                                                                                          \
    {                                                                                                                  \
#Service, #op,                                                                                                 \
            Args{__VA_ARGS__ },                                                                                        \
                 [](QObject * parent, const Args &a) { return invoke(new Service(parent), &Service::op, a); }          \
    }

// These constants must stay above the table: variables at namespace scope in one source file are
// initialised in order of definition, and the table copies their values.
const AmfValue E("skipper@example.org");
const AmfValue P("s3cret");
const AmfValue asReceived("12"); // an id as a record brought it
const AmfValue asNumber = AmfValue(12); // an id converted to a number
const AmfValue nowMs = AmfValue(qint64(1718000000123)); // beyond AMF3 integers: a double
const AmfValue picture = AmfValue(QString(90000, QLatin1Char('A'))); // an ImageString over 64 KiB
const AmfValue thumbnail("eJzt");
const AmfValue facebookUser = AmfValue(AmfObject::dynamic({{"id", "100"}, {"email", "a@b.c"}}));

// The C++ type of each literal decides the type sent, and the check at the gateway is strict about
// it. A waypoint's \"42.1\" has to arrive as text, while the 42.026599 of loadDistance has to
// arrive as a number. Quoting or unquoting a value therefore changes what is tested.
const QList<Operation> kOperations = {
    OP(WayPointSync, save, E, P, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root/>", "SYNC 42.17", 4),
    OP(WayPointSync, loadALL, E, P),
    OP(WayPointSync, loadSearch, E, P, "harbour"),
    OP(WayPointSync, FileSync, E, P, asReceived),
    OP(WayPointSync, deleteFileSync, E, P, asReceived),
    OP(UserService, login, E, P),
    OP(UserService, createAccount, "skipper@example.org", P),
    OP(UserService, createAccountFacebook, "a@b.c", "01/02/1980", facebookUser),
    OP(UserService, deleteAccount, E, P),
    OP(UserService, lostPassword, "Skipper@Example.org"),
    OP(UserService, changePassword, "Skipper@Example.org", "old", "new"),
    OP(LocationFind, getLocation),
    OP(ImageSync, save, E, P, thumbnail, picture, "Italia", "Roma", "nick", "desc", 420, 420),
    OP(ImageSync, loadALL),
    OP(ImageSync, loadSearchImage, "boat"),
    OP(ImageSync, loadImage, asReceived, E, P),
    OP(ImageSync, deleteFileSync, E, P, asReceived),
    OP(PortsWayPoints, loadDistance, 42.026599, 11.835787),
    OP(PortsWayPoints, loadSearch, "Civitavecchia"),
    OP(PortsWayPoints, loadStateList),
    OP(PortsWayPoints, loadRegionList, "IT"),
    OP(PortsWayPoints, loadALL, "IT", "Lazio"),
    OP(Group, createGroup, E, P, "Sailors", "desc", "", "Roma", "Italia", picture, 1),
    OP(Group, loadALL),
    OP(Group, requestInvite, E, P, asReceived),
    OP(Group, removeInvite, E, P, asReceived),
    OP(Group, loadByKey, E, P, asReceived),
    OP(Group, loadSearchGroup, "sail"),
    OP(Group, loadGroupFavorite, E, P),
    OP(Group, addFavoriteGroup, E, P, asReceived),
    OP(Group, removeFavoriteGroup, E, P, asReceived),
    OP(Group, loadRand),
    OP(Group, loadFull),
    OP(Group, updateGroup, E, P, "Sailors", "desc", "pw", "Roma", "Italia", picture, 2, asReceived),
    OP(Group, loadMyGroup, E, P),
    OP(Group, deleteGroup, E, P, asReceived),
    OP(Group, loadInvite, E, P, asReceived),
    OP(Group, acceptInvite, E, P, asReceived, "31"),
    OP(Group, disacceptInvite, E, P, asReceived, "31"),
    OP(Group, blockUser, E, P, asReceived, "31"),
    OP(Group, deBlockUser, E, P, asReceived, "31"),
    OP(GroupProfile, createUpdateGroupProfile, E, P, "nick", "Roma", "Italia", thumbnail),
    OP(GroupProfile, loadProfile, E, P),
    OP(GroupWayPointsCategory, save, E, P, "Wrecks", thumbnail, asNumber, -1),
    OP(GroupWayPointsCategory, updateElement, 1, 2, 3),
    OP(GroupWayPointsCategory, loadALL, asNumber),
    OP(GroupWayPointsCategory, deleteFileSync, E, P, asReceived),
    OP(GroupWayPoints, save, E, P, "Reef", "42.1", "11.8", "note", asNumber, 7, -1),
    OP(GroupWayPoints, loadALL, E, P, 7),
    OP(GroupWayPoints, deleteFileSync, 99),
    OP(GroupWayPoints, loadSearch, E, P, 7, "reef"),
    OP(GroupChat, loginChat, E, P, asReceived, "nick", thumbnail),
    OP(GroupChat, chat, E, P, "nick", thumbnail, "hello", asNumber, nowMs),
    OP(GroupChat, logout, E, P, asNumber),
    OP(GroupChat, loadALL, asNumber),
    OP(GroupChat, loadChat, E, P, asNumber),
    OP(GroupImage, save, E, P, thumbnail, picture, "Italia", "Roma", "nick", "desc", 420, 420, asNumber),
    OP(GroupImage, loadALL, asNumber),
    OP(GroupImage, loadSearchImage, "boat", asNumber),
    OP(GroupImage, loadImage, asReceived, E, P),
    OP(GroupImage, deleteFileSync, E, P, asReceived),
};
}

TEST(ServiceOperationsTest, EveryOperationReachesTheGatewayAndReturnsItsAnswer)
{
    // Guards against an entry dropped by accident; adding or removing an operation means changing
    // this number too.
    ASSERT_EQ(kOperations.size(), 61);
    LoopbackAmfGateway gateway;
    ASSERT_TRUE(gateway.start());
    // The gateway has to be started first, since its address is what the proxies are pointed at.
    BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
    const AmfValue answer = AmfValue::list({AmfObject::dynamic({{"IDGROUP", "12"}, {"NTYPE", "2"}})});
    // Every operation gets the same answer, so the loop needs no expectation of its own for each
    // entry.
    gateway.answerAll(Answer::withResult(answer));

    // Owns all proxies made in the loop, so none is destroyed while its call is under way. Being
    // declared after the gateway, it is destroyed before it.
    QObject owner;
    for (const Operation &op : kOperations) {
        SCOPED_TRACE(std::string(op.service) + "." + op.operation);
        // Counting before the call lets the check further down prove that exactly one request was
        // sent, and that the last recorded call is this one.
        const qsizetype before = gateway.calls().size();
        const auto token = op.call(&owner, op.arguments);
        ASSERT_TRUE(token);
        AmfValue received;
        bool done = false;
        // Both handlers set done, so a fault ends the wait at once instead of using up the ten
        // seconds. It is reported with its detail, and the comparison of the answer then fails as
        // well.
        token->addResponder(
            [&](const AmfValue &v) {
                received = v;
                done = true;
            },
            [&](const AmfFault &f) {
                ADD_FAILURE() << f.faultDetail.toStdString();
                done = true;
            });
        // Keeps the event loop running so that the network traffic can proceed. A timeout ends the
        // whole test, leaving the later operations untried.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        // The answer must come through unchanged even where the proxy declares another result
        // type: chat is declared as Boolean, yet receives this list of rows.
        EXPECT_EQ(received, answer);
        ASSERT_EQ(gateway.calls().size(), before + 1);
        const auto &call = gateway.calls().last();
        EXPECT_EQ(call.destination, op.service);
        EXPECT_EQ(call.operation, op.operation);
        // Compares number, order and types of the arguments as the gateway decoded them, so an id
        // given as the text \"12\" must not turn into the number 12 on the way.
        EXPECT_EQ(call.arguments, op.arguments);
    }
    // Collects complaints the gateway noted on its side, which the comparisons of single calls
    // might not reveal.
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join("; ").toStdString();
}

TEST(ServiceOperationsTest, ProxiesFollowThePattern)
{
    // No call is made in this test, so the host need not exist; only the configured values are
    // read.
    BuildConfig::setValue("SERVER_BASE", "https://server.example/base");
    GroupChat chat;
    EXPECT_EQ(chat.remoteObject()->source(), "GroupChat");
    EXPECT_EQ(chat.remoteObject()->destination(), "GroupChat");
    // The base is given without a trailing slash, and the fixed gateway path follows it after
    // exactly one.
    EXPECT_EQ(chat.remoteObject()->endpoint(), "https://server.example/base/TidewiseCorvalePHP/public/gateway.php");
    // Result types are declared per operation, so two methods of one proxy can differ.
    EXPECT_EQ(chat.remoteObject()->resultType("loadChat"), RemoteObject::ResultType::ObjectList);
    EXPECT_EQ(chat.remoteObject()->resultType("chat"), RemoteObject::ResultType::Boolean);
    // Each instance has a remote object of its own.
    GroupChat other;
    // Compares addresses: with a shared remote object, two proxies of one class would mix their
    // state.
    EXPECT_NE(chat.remoteObject(), other.remoteObject());
}

TEST(ServiceOperationsTest, AnInstanceAnnouncesEveryResultOnItself)
{
    LoopbackAmfGateway gateway;
    ASSERT_TRUE(gateway.start());
    BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
    // Echoes the first argument, which makes each answer recognisable as belonging to its call. A
    // call without arguments would get a default value, as value(0) does not fail on an empty
    // list.
    gateway.setScript([](const LoopbackAmfGateway::Call &c) { return Answer::withResult(c.arguments.value(0)); });
    ImageSync gallery;
    QList<AmfValue> announced;
    QObject::connect(&gallery, &ImageSync::result,
                     [&](const std::shared_ptr<AsyncToken> &, const AmfValue &v) { announced.append(v); });
    // The second call starts before the first is answered, so two tokens are open on one proxy at
    // the same time.
    const auto first = gallery.loadSearchImage("first");
    const auto second = gallery.loadSearchImage("second");
    AmfValue firstAnswer;
    first->addResponder([&](const AmfValue &v) { firstAnswer = v; });
    // Waits for both announcements, because the signal of the instance fires for each call,
    // whichever token it belongs to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.size() == 2; }, 10000));
    // The responder hears only its own call, so it must hold \"first\" although both results were
    // announced. The line below looks for \"second\" anywhere in the list, as the order of arrival
    // is not part of the rule.
    EXPECT_EQ(firstAnswer, AmfValue("first"));
    EXPECT_TRUE(announced.contains(AmfValue("second")));
}
