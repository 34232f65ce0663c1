#include "app/HostedView.h"
#include "app/ScreenRegistry.h"
#include "views/EulaView.h"
#include "views/MenuView.h"

// One line per screen, e.g. ScreenRegistry::add<PortView>(QStringLiteral("PortView")).
void registerScreens()
{
    HostedView<EulaView>::add(QStringLiteral("EulaView"));
    HostedView<MenuView>::add(QStringLiteral("MenuView"));
}
