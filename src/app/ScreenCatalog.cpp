#include "app/ScreenRegistry.h"
#include "views/EulaView.h"
#include "views/MenuView.h"

// One line per screen: ScreenRegistry::add<EulaView>(QStringLiteral("EulaView"));
void registerScreens()
{
    ScreenRegistry::add<EulaView>(QStringLiteral("EulaView"));
    ScreenRegistry::add<MenuView>(QStringLiteral("MenuView"));
}
