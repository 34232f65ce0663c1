#include "app/ScreenRegistry.h"

// One line per screen: ScreenRegistry::add<EulaView>(QStringLiteral("EulaView"));
void registerScreens()
{
}
