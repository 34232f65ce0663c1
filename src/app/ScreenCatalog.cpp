#include "views/EulaView.h"
#include "views/MapSelectView.h"
#include "views/MenuView.h"
#include "views/ScreenRegistry.h"

// One line per screen, e.g. ScreenRegistry::add<PortView>(QStringLiteral("PortView")).
void registerScreens()
{
    ScreenRegistry::add<EulaView>(QStringLiteral("EulaView"));
    ScreenRegistry::add<MenuView>(QStringLiteral("MenuView"));
    ScreenRegistry::add<MapSelectView>(QStringLiteral("MapSelectView"));
}
