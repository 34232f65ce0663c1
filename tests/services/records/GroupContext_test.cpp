/*
 * Checks how joining a group turns the group's type, its owner and caller ids and the server's
 * answer into a role, and what that role then allows. The role lives under the key RUOLO of a
 * context object, which later rights checks read together with the ids on a point or picture. One
 * context is shared by pointer between stacked screens, so a key written on one screen is there on
 * the next and after going back. Missing values, nulls, numbers and texts are mixed on purpose,
 * since the rules treat them differently.
 */
#include <gtest/gtest.h>

#include "fixtures/FakeServices.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// Default-built, so undefined: it stands for a field that is absent, which is not the same as one
// sent as null.
const AmfValue missing;

// Builds a group record with a fixed id and the three fields that decide a role. An undefined
// argument leaves its key out altogether, while nullptr is still written, as a null.
GroupRecord detail(const AmfValue &type, const AmfValue &owner, const AmfValue &caller)
{
    QList<QPair<QString, AmfValue>> fields{{"IDGROUP", "3"}};
    for (const auto &[name, v] : {QPair<QString, AmfValue>{"NTYPE", type}, {"IDUSER", owner}, {"REQUSER", caller}})
        if (!v.isUndefined())
            fields.append({name, v});
    return GroupRecord(AmfValue(AmfObject::dynamic(fields)));
}
}

TEST(GroupContext, TheRoleAJoinGives)
{
    // Types "1" and "2" decide by ids: owner 5 and caller "5" are equal as values, so the role is
    // ADMIN even when the answer says NEW. Type "3" ignores the ids and takes its role from the
    // answer, which must be exactly ADMIN or USER.
    const struct {
        const char *name;
        AmfValue type, owner, caller, answer;
        QString role; // "": no board, no role
    } cases[] = {
        {"public, the owner (ids compared as values)", "1", 5, "5", "NEW", "ADMIN"},
        {"public, another user", "1", "5", "6", "USER", "USER"},
        {"password, the owner", "2", "5", 5.0, missing, "ADMIN"},
        {"password, another user", "2", 5, 6, "ADMIN", "USER"},
        {"no owner and no caller are not the same user", "1", missing, missing, missing, "USER"},
        {"a caller the server did not know", "1", "5", nullptr, missing, "USER"},
        {"a type sent as a number reads as its text", 1, "5", "5", missing, "ADMIN"},
        {"invite: the answer ADMIN", "3", "5", "6", "ADMIN", "ADMIN"},
        {"invite: the answer USER, even for the owner", "3", "5", "5", "USER", "USER"},
        {"invite: a recorded request opens no board", "3", "5", "5", "NEW", ""},
        {"invite: renewed", "3", "5", "6", "RENEW", ""},
        {"invite: blocked", "3", "5", "6", "BLOCK", ""},
        {"invite: log-in refused", "3", "5", "6", "LOGIN", ""},
        {"invite: texts compare exactly", "3", "5", "6", "admin", ""},
        {"invite: a flag is no role", "3", "5", "6", true, ""},
        {"invite: no answer", "3", "5", "6", missing, ""},
        {"an unknown type", "4", "5", "5", "ADMIN", ""},
        {"no type", missing, "5", "5", "ADMIN", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GroupContext::roleAfterJoin(detail(c.type, c.owner, c.caller), c.answer), c.role);
    }
}

TEST(GroupContext, EachJoinWritesTheRoleAfreshAndAFailedOneKeepsIt)
{
    // Starts without RUOLO, so the refused first join can show that failure does not even create
    // the key.
    GroupContext context(AmfValue(AmfObject::dynamic({{"IDGROUP", "3"}, {"CNOME", "Club"}})));
    EXPECT_FALSE(context.join(detail("3", "5", "6"), "NEW"));
    EXPECT_FALSE(context.contains("RUOLO"));
    // The number 5 matches the owner "5", so this join succeeds as ADMIN with no answer at all.
    EXPECT_TRUE(context.join(detail("1", "5", 5), missing));
    EXPECT_EQ(context.RUOLO(), AmfValue("ADMIN"));
    // The owner changed on the server: the next join says so.
    EXPECT_TRUE(context.join(detail("1", "7", 5), missing));
    EXPECT_EQ(context.RUOLO(), AmfValue("USER"));
    // A refused join returns false and leaves the USER written by the join before it.
    EXPECT_FALSE(context.join(detail("3", "5", "6"), "BLOCK"));
    EXPECT_EQ(context.RUOLO(), AmfValue("USER"));
    EXPECT_EQ(context.CNOME(), AmfValue("Club")) << "no key is removed";
}

TEST(GroupContext, RightsByRoleAndOwnership)
{
    // Points and pictures name the caller by different keys, REQUSER here and IDUSERREQ below, so
    // each rights check has to read its own.
    const auto point = [](const AmfValue &creator, const AmfValue &caller) {
        return std::make_shared<GroupPointRecord>(
            AmfValue(AmfObject::dynamic({{"IDUSER", creator}, {"REQUSER", caller}})));
    };
    const auto picture = [](const AmfValue &uploader, const AmfValue &caller) {
        return std::make_shared<ImageRecord>(
            AmfValue(AmfObject::dynamic({{"IDUSER", uploader}, {"IDUSERREQ", caller}})));
    };
    // The flag mine is the expected result of both rights checks. ADMIN makes it true even for
    // owner "4" and caller "5", while two null ids never count as a match.
    const struct {
        const char *name;
        AmfValue role;
        AmfValue owner, caller; // of the point and of the picture
        bool admin, mine;
    } cases[] = {
        {"no role, not mine", missing, "4", "5", false, false},
        {"a member's own, ids as number and text", "USER", 5, "5", false, true},
        {"a member, another's", "USER", "4", "5", false, false},
        {"rows without ids are nobody's", "USER", nullptr, nullptr, false, false},
        {"an administrator", "ADMIN", "4", "5", true, true},
        {"the role compares as exact text", "admin", "4", "5", false, false},
        {"a role that is no text", 1, "4", "5", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GroupContext context;
        // A missing role leaves the key unset, as on a context that has not been through a join.
        if (!c.role.isUndefined())
            context.setValue("RUOLO", c.role);
        EXPECT_EQ(context.isAdmin(), c.admin);
        EXPECT_EQ(context.mayEditPoint(*point(c.owner, c.caller)), c.mine);
        EXPECT_EQ(context.mayDeletePicture(*picture(c.owner, c.caller)), c.mine);
    }
}

TEST(GroupContext, TypeWordsAndTheNumericGroupId)
{
    // The type is compared as exact text: the number 3 reads as "3" and gives Invite, but " 1" is
    // not trimmed and gives no word.
    const struct {
        AmfValue type;
        QString word;
    } types[] = {{"1", "Public"}, {"2", "Password"}, {"3", "Invite"}, {3, "Invite"},
                 {"0", ""},       {" 1", ""},        {"", ""},        {missing, ""}};
    for (const auto &t : types)
        EXPECT_EQ(GroupContext::typeWord(t.type), t.word) << AnswerReader::text(t.type).toStdString();

    // IDGROUP() returns the wire value untouched, and IDGROUPNumber() turns the text "12" into the
    // number 12. An id that is already a number comes out equal.
    GroupContext text(AmfValue(AmfObject::dynamic({{"IDGROUP", "12"}})));
    EXPECT_EQ(text.IDGROUP(), AmfValue("12")) << "kept as the server sent it";
    EXPECT_TRUE(text.IDGROUPNumber().isNumber());
    EXPECT_EQ(text.IDGROUPNumber().toDouble(), 12);
    GroupContext number(AmfValue(AmfObject::dynamic({{"IDGROUP", 12}})));
    EXPECT_EQ(number.IDGROUPNumber(), AmfValue(12));
}

// Board to categories and back, then to the pictures: one object all the way,
// with what each screen added.
TEST(GroupContext, KeysStayOnTheOneObjectAcrossTheScreens)
{
    // Declared before the stack, so it is destroyed after it and the fakes are still there while
    // the screens go away.
    FakeServices fakes;
    ScreenStack stack;
    auto context = std::make_shared<GroupContext>(AmfValue(AmfObject::dynamic({{"IDGROUP", "3"}})));
    stack.push("GroupBordView", context);
    context->setRUOLO(GroupContext::USER);
    // Hands on the current screen's own data pointer, which is how every screen here comes to
    // share the one context.
    stack.current()->push("GroupWayPointsCategoryView", stack.current()->data());
    // The cast gives null for data of another type, and the result is used at once, so the pushed
    // data has to be a GroupContext.
    std::dynamic_pointer_cast<GroupContext>(stack.current()->data())->setIDCATEGORY(AmfValue("8"));
    ASSERT_TRUE(stack.back());
    EXPECT_EQ(stack.current()->screenName(), "GroupBordView");
    stack.current()->push("GroupImageView", stack.current()->data());
    auto seen = std::dynamic_pointer_cast<GroupContext>(stack.current()->data());
    // Shared pointers compare by address, so this proves identity; a copy with equal fields would
    // fail.
    ASSERT_EQ(seen, context);
    EXPECT_EQ(seen->IDCATEGORY(), AmfValue("8"));
    EXPECT_EQ(seen->RUOLO(), AmfValue("USER"));
}
