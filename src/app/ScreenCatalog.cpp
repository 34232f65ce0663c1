#include "app/ScreenRegistry.h"
#include "views/EulaView.h"
#include "views/MenuView.h"

// One line per screen, e.g. ScreenRegistry::add<PortView>(QStringLiteral("PortView")).
void registerScreens()
{
    ScreenRegistry::add<EulaView>(QStringLiteral("EulaView"));
    ScreenRegistry::add<MenuView>(QStringLiteral("MenuView"));
}
