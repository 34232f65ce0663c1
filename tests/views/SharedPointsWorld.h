#pragma once

#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/RemoteCalls.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

// The group screens' world: fakes, a scripted gateway the proxies reach, a
// logged-in account, the screen stack, and a group context as the groups
// home makes it from a tapped row (ids as texts, as the server sends them).
struct SharedPointsWorld {
    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;

    SharedPointsWorld()
    {
        registerScreens();
        LocaleManager::getInstance().setInglese();
        EXPECT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        ProfileOBJ::getInstance().setProfile(QStringLiteral("crew@example.org"), QStringLiteral("pw-1"));
    }

    static GroupContextPtr group(const AmfValue &role = QStringLiteral("USER"))
    {
        auto g = std::make_shared<GroupContext>(AmfValue(
            AmfObject::dynamic({{"IDGROUP", "12"}, {"CNOME", "Harbour crew"}, {"NTYPE", "1"}, {"IDCATEGORY", "7"}})));
        if (!role.isUndefined())
            g->setValue(QStringLiteral("RUOLO"), role);
        return g;
    }

    template <class View>
    View *open(const QString &name, ScreenData data)
    {
        stack.push(name, std::move(data));
        return qobject_cast<View *>(stack.current());
    }

    // Waits until the screen has no call running; false on a time-out.
    static bool settled(RemoteCalls &calls)
    {
        return QTest::qWaitFor([&] { return !calls.busy(); }, 10000);
    }
    // Waits for the gateway to have seen n calls.
    bool called(int n)
    {
        return QTest::qWaitFor([&] { return gateway.calls().size() >= n; }, 10000);
    }
};
