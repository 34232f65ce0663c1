// The group creation screen against the stand-in: a logged-in user creates
// a public and a password group and finds them in the server's lists.
#include <gtest/gtest.h>

#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/UserService/UserService.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupCreateView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// One group as typed into the form, used again as the values expected in the server's rows. Type 1
// is the public group, with an empty password; type 2 is the one with a password.
struct Sent {
    QString name, description, city, state, password;
    int type;
};

// Returns the first row with that CNOME, or an undefined value if there is none; the loop over the
// groups checks isObject before it reads any field.
AmfValue rowNamed(const QList<AmfValue> &rows, const QString &name)
{
    for (const AmfValue &row : rows)
        if (row[QStringLiteral("CNOME")] == AmfValue(name))
            return row;
    return {};
}
}

class GroupCreateViewFlow : public StandInServerTest
{
protected:
    FakeServices fakes;
};

// Each group is created through its own form, then looked up through the proxy in two lists: the
// account's own and the public one. The two differ in what they reveal, which the checks at the
// end of the loop depend on.
TEST_F(GroupCreateViewFlow, ALoggedInUserCreatesAPublicAndAPasswordGroup)
{
    registerScreens();
    LocaleManager &texts = LocaleManager::getInstance();
    texts.setInglese();

    // The account screen's part: the account made, stored and logged in.
    const QString email = QStringLiteral("harbour.master@example.org");
    const QString password = QStringLiteral("Ç-long pass");
    UserService users(&owner);
    CALL(users, createAccount, email, password);
    ASSERT_TRUE(AnswerReader::flag(CALL(users, login, email, password)));
    // The form is pushed without any data, so the account and the login flag can reach it only
    // through these singletons. Both have to be set before the first push.
    ProfileOBJ::getInstance().setAccount(email, password);
    SettingObj::getInstance().setLogin(true);

    // The first description holds an ampersand and tags, which must come back as typed, neither
    // escaped nor stripped.
    const Sent groups[] = {
        {"Vela Argentario", "Weekend regattas & <b>club</b> nights", "Porto Santo Stefano", "Italia", "", 1},
        {"Circolo Riservato", "Members only", "Orbetello", "Italia", "remo-42", 2},
    };
    // The place site names the first group's town; the second types its own.
    LoopbackHttpServer site;
    ASSERT_TRUE(site.start());
    // Must point to the loopback server before a form opens, because the form looks up its place
    // on opening.
    BuildConfig::setValue("SECOND_SITE", site.baseUrl());
    // Gives the same town to both forms, so the second group has to replace it.
    site.setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Response r;
        r.contentType = "text/xml; charset=utf-8";
        r.body = "<root><maps><citta>Porto Santo Stefano</citta><stato>Italia</stato></maps></root>";
        return r;
    });

    ScreenStack stack;
    // Overwritten by each form. One value serves both groups below because neither form has a
    // picture chosen, so both send the same default one.
    QString avatar;
    for (const Sent &g : groups) {
        SCOPED_TRACE(g.name.toStdString());
        stack.push(QStringLiteral("GroupCreateView"));
        auto *form = qobject_cast<GroupCreateView *>(stack.current());
        ASSERT_NE(form, nullptr);
        // Waits for the looked-up town; an answer arriving later could overwrite what is typed
        // next.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->form()->city().isEmpty(); }, 5000));
        form->form()->setNome(g.name);
        form->form()->setDescription(g.description);
        // The first form keeps the looked-up Porto Santo Stefano, the second changes it to
        // Orbetello.
        if (form->form()->city() != g.city)
            form->form()->setCity(g.city);
        form->form()->setState(g.state);
        form->form()->setTypeGroup(g.type);
        form->form()->setPassword1(g.password);
        form->form()->setPassword2(g.password);
        form->save();
        // Shows that the form accepted the input and sent a call. Without this, a refused form
        // would pass the next wait at once, as nothing would be running.
        ASSERT_TRUE(form->calls()->busy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->calls()->busy(); }, 10000));
        // The end of the call says nothing about its outcome; the message does.
        EXPECT_EQ(form->alert()->Message(), texts.getString(LocaleManager::GROUPCREATEVIEW_CREATE_NEW));
        avatar = PictureBlock::imageString(form->picture()->canvas(GroupCreateView::AvatarSide));
    }

    Group proxy(&owner);
    const QList<AmfValue> mine = AnswerReader::rows(CALL(proxy, loadMyGroup, email, password));
    ASSERT_EQ(mine.size(), 2);
    const QList<AmfValue> all = AnswerReader::rows(CALL(proxy, loadALL));
    for (const Sent &g : groups) {
        SCOPED_TRACE(g.name.toStdString());
        const AmfValue row = rowNamed(mine, g.name);
        ASSERT_TRUE(row.isObject());
        EXPECT_EQ(row[QStringLiteral("CDESCRIZIONE")], AmfValue(g.description));
        EXPECT_EQ(row[QStringLiteral("CCITY")], AmfValue(g.city));
        EXPECT_EQ(row[QStringLiteral("CSTATE")], AmfValue(g.state));
        // The type comes back as text, so 2 is compared as "2".
        EXPECT_EQ(row[QStringLiteral("NTYPE")], AmfValue(QString::number(g.type)));
        EXPECT_EQ(row[QStringLiteral("CPASSWORD")], AmfValue(g.password));
        EXPECT_EQ(row[QStringLiteral("CAVATAR")], AmfValue(avatar));
        // Decoding the stored string shows that it is still a readable picture and not merely an
        // equal string.
        const QImage shown = ImageUtility::getInstance().convertStringtoAvatarWH(
            row[QStringLiteral("CAVATAR")].toString(), QStringLiteral("150"), QStringLiteral("150"));
        EXPECT_EQ(shown.size(), QSize(150, 150));

        const AmfValue listed = rowNamed(all, g.name);
        ASSERT_TRUE(listed.isObject()) << "in the list of all groups";
        EXPECT_EQ(listed[QStringLiteral("IDGROUP")], row[QStringLiteral("IDGROUP")]);
        // The field must be missing altogether; an empty string would fail here, even for the
        // public group.
        EXPECT_TRUE(listed[QStringLiteral("CPASSWORD")].isUndefined()) << "no password in the public list";
    }

    // The owner administers what the screen created.
    const AmfValue key = AnswerReader::rows(
        CALL(proxy, loadByKey, email, password, rowNamed(mine, groups[1].name)[QStringLiteral("IDGROUP")]))[0];
    EXPECT_EQ(key[QStringLiteral("CPASSWORD")], AmfValue(groups[1].password));
    // IDUSER is the group's owner and REQUSER the account that asks, so equal ids mark the
    // administrator. The loose comparison allows one to be a number and the other text.
    EXPECT_TRUE(AnswerReader::looselyEqual(key[QStringLiteral("IDUSER")], key[QStringLiteral("REQUSER")]));
}
