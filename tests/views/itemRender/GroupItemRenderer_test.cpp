/*
 * Binds the group row's logic to a record and checks the label, name and avatar it derives: types
 * 1, 2 and 3 give Public, Password and Invite, as text or as number, and another or missing type
 * gives an empty label.
 */
#include <gtest/gtest.h>

#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "views/itemRender/GroupItemRenderer.h"

TEST(GroupItemRenderer, ShowsTheRowsFieldsAndFollowsThem)
{
    const struct {
        const char *name;
        QList<QPair<QString, AmfValue>> fields;
        QString type, title, avatar;
    } cases[] = {
        {"a public group", {{"CNOME", "Club"}, {"NTYPE", "1"}, {"CAVATAR", "eJw="}}, "Public", "Club", "eJw="},
        {"password", {{"NTYPE", "2"}}, "Password", "", ""},
        {"invite, a number", {{"NTYPE", 3}}, "Invite", "", ""},
        {"another type: no label", {{"CNOME", 7}, {"NTYPE", "5"}}, "", "7", ""},
        {"a row without fields", {}, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GroupContext row(AmfValue(AmfObject::dynamic(c.fields)));
        GroupItemRenderer logic;
        logic.setRecord(&row);
        EXPECT_EQ(logic.typeGroup(), c.type);
        EXPECT_EQ(logic.name(), c.title);
        EXPECT_EQ(logic.avatar(), c.avatar);
        // Changes the bound record without setting it again, so the label has to follow the
        // record.
        row.setValue("NTYPE", "3");
        EXPECT_EQ(logic.typeGroup(), "Invite");
    }
    GroupItemRenderer logic;
    {
        // The record dies at the end of this block while still bound; unbinding afterwards must
        // cope with that.
        GroupContext gone(AmfValue(AmfObject::dynamic({{"NTYPE", "1"}})));
        logic.setRecord(&gone);
        EXPECT_EQ(logic.typeGroup(), "Public");
    }
    logic.setRecord(nullptr);
    EXPECT_EQ(logic.typeGroup(), "");
}
