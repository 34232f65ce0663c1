/*
 * Draws the group chat in a window, in both layouts, with its data coming from a scripted gateway
 * on the loopback interface. The screen loads users and lines through its normal calls, and the
 * test then inspects the items that the lists created. After that it types a line on the keyboard,
 * sends it with Enter and looks at what reached the gateway. At the end it shows an alert and
 * closes it with a click.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/GroupChatView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {
AmfValue row(const QList<QPair<QString, AmfValue>> &fields)
{
    return AmfValue(AmfObject::dynamic(fields));
}

// A real picture in the text form the application uses, so it must decode. The user list sets it
// against the word "broken", which must not.
QString avatar()
{
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(QColor(230, 120, 20));
    return ImageUtility::getInstance().convertImageToString(image);
}

// Walks the visual tree depth first, starting with the item itself, and collects each match. One
// name occurs once per list row here. A list view creates rows as it needs them, so rows out of
// sight may be missing from the result.
QList<QQuickItem *> partsNamed(QQuickItem *from, const QString &name)
{
    QList<QQuickItem *> out;
    if (from->objectName() == name)
        out << from;
    for (QQuickItem *child : from->childItems())
        out << partsNamed(child, name);
    return out;
}
}

TEST(GroupChatViewRender, ShowsUsersAndLinesAsPlainTextAndSendsOnEnter)
{
    FakeServices fakes;
    registerScreens();
    LocaleManager::getInstance().setInglese();
    LoopbackAmfGateway gateway;
    ASSERT_TRUE(gateway.start());
    BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
    ProfileOBJ::getInstance().setProfile("ann@example.org", "pw");
    // The first nickname holds markup and the second user has an avatar that cannot be decoded,
    // the two kinds of content from others that the drawing must cope with.
    const AmfValue users = AmfValue::list(
        {row({{"CNICK", "<b>Ann</b>"}, {"CAVATAR", avatar()}}), row({{"CNICK", "Bob"}, {"CAVATAR", "broken"}})});
    // The second line is the newer one and is 400 letters without a break, which puts the wrapping
    // and the scrolling to the test.
    const AmfValue lines = AmfValue::list(
        {row({{"CNICK", "Bob"}, {"CAVATAR", avatar()}, {"CTEXT", "<i>ahoy</i>"}, {"DLOCAL", 1718000000123.0}}),
         row({{"CNICK", "Ann"}, {"CAVATAR", avatar()}, {"CTEXT", QString(400, 'w')}, {"DLOCAL", 1718000090000.0}})});
    // Operations not named here, such as entering the chat or sending a line, are answered with
    // true.
    gateway.setScript([&](const LoopbackAmfGateway::Call &call) {
        if (call.operation == "loadProfile")
            return Answer::withResult(AmfValue::list({row({{"CNICK", "Ann"}, {"CAVATAR", avatar()}})}));
        if (call.operation == "loadALL")
            return Answer::withResult(users);
        if (call.operation == "loadChat")
            return Answer::withResult(lines);
        return Answer::withResult(true);
    });
    auto context = std::make_shared<GroupContext>(row({{"IDGROUP", 3}, {"CNOME", "Sailors"}}));

    struct Case {
        const char *layout;
        int width, height;
    };
    // Both layouts use the same gateway, so its list of calls goes on growing. Later counts are
    // taken relative to a remembered start.
    for (const Case &c : {Case{"portrait", 360, 640}, Case{"landscape", 800, 480}}) {
        SCOPED_TRACE(c.layout);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("GroupChatView"), context);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *view = qobject_cast<GroupChatView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        QQuickItem *chatList = r.find("chatList");
        QQuickItem *userList = r.find("userList");
        ASSERT_NE(chatList, nullptr);
        ASSERT_NE(userList, nullptr);
        // The rows alone are not enough: a call still pending could change the lists while they
        // are being inspected.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return chatList->property("count").toInt() == 2 && !view->calls()->busy(); }, 10000));
        EXPECT_EQ(userList->property("count").toInt(), 2);
        EXPECT_TRUE(r.find("titleLiveChat")->isVisible());
        QQuickItem *input = r.find("txtInputChat");
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->isVisible());
        EXPECT_TRUE(r.find("btnSend")->isVisible());
        EXPECT_TRUE(r.find("btnSend")->isEnabled());
        ASSERT_NE(r.find("baseMenu"), nullptr);
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // The text that came from others is plain text; avatars decode or stay empty.
        QStringList nicks;
        for (QQuickItem *label : partsNamed(userList, "nickname")) {
            nicks << label->property("text").toString();
            EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
        }
        // The order of items in the visual tree is not the order of the rows, so the names are
        // sorted before comparing.
        nicks.sort();
        EXPECT_EQ(nicks, (QStringList{"<b>Ann</b>", "Bob"}));
        int decoded = 0;
        for (QQuickItem *picture : partsNamed(userList, "imageU"))
            decoded += picture->property("decoded").toBool() ? 1 : 0;
        // Ann's picture decodes and Bob's does not, so the count must be exactly 1.
        EXPECT_EQ(decoded, 1);
        const QList<QQuickItem *> texts = partsNamed(chatList, "lineText");
        // Without this check the loop below would pass on an empty list without testing anything.
        ASSERT_FALSE(texts.isEmpty());
        for (QQuickItem *text : texts)
            EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
        for (QQuickItem *time : partsNamed(chatList, "time"))
            EXPECT_FALSE(time->property("text").toString().isEmpty());
        // Scrolled to the newest line.
        const double rest = chatList->property("contentHeight").toDouble() + chatList->property("originY").toDouble()
            - chatList->height() - chatList->property("contentY").toDouble();
        EXPECT_LE(rest, 1.0);

        // Typed and sent with Enter: the input empties and gives the focus up.
        const int before = int(gateway.calls().size());
        // Key events go to the item with the focus, so the input needs it before the first letter
        // is typed.
        input->forceActiveFocus();
        for (char ch : std::string("fair winds"))
            QTest::keyClick(r.window(), ch);
        QTest::keyClick(r.window(), Qt::Key_Return);
        // Three calls follow: the line itself and then a poll, which asks for the users and the
        // lines.
        ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.calls().size() >= before + 3; }, 10000));
        EXPECT_EQ(gateway.calls()[before].operation, "chat");
        // The text is the fifth argument, after the email, the password, the nickname and the
        // avatar.
        EXPECT_EQ(gateway.calls()[before].arguments[4], AmfValue("fair winds"));
        EXPECT_EQ(input->property("text").toString(), "");
        EXPECT_FALSE(input->hasActiveFocus());

        // Shown by hand, since no call fails in this test. Closing it by a click shows that the
        // button can be reached in this layout.
        view->alert()->show("Group", "message");
        QQuickItem *close = r.find("closeAlert");
        ASSERT_TRUE(QTest::qWaitFor([&] { return close->isVisible(); }, 2000));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        EXPECT_FALSE(view->alert()->isVisible());
    }
}
