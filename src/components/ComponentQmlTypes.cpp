/*
 * Registers the C++ types behind the screen furniture with the QML engine under the module name
 * Corvale, version 1.0. It has to run before a layout that uses these names is loaded.
 */
#include "components/ComponentQmlTypes.h"

#include <QQmlEngine>

#include "components/Alert.h"
#include "components/Menu.h"
#include "components/SvgPicture.h"
#include "components/fastMenu.h"
#include "skin/ToggleSwitchSkinYesNo.h"
#include "utility/LocaleManager.h"
#include "utility/QmlSingleton.h"
#include "views/Screen.h"

void registerComponentQmlTypes()
{
    // A plain flag without a lock, so calls are expected from one thread.
    static bool done = false;
    if (done)
        return;
    done = true;
    registerQmlSingleton("Corvale", "LocaleManager", LocaleManager::getInstance());
    // The furniture's host; screens are made by the screen stack.
    qmlRegisterUncreatableType<Screen>("Corvale", 1, 0, "Screen", QStringLiteral("The screen stack makes the screens"));
    // Layouts use the quoted name, not the class name. QML type names must start with a capital,
    // which fastMenu does not.
    qmlRegisterType<fastMenu>("Corvale", 1, 0, "FastMenuLogic");
    qmlRegisterType<Alert>("Corvale", 1, 0, "AlertLogic");
    qmlRegisterType<Menu>("Corvale", 1, 0, "MenuLogic");
    qmlRegisterType<SvgPicture>("Corvale", 1, 0, "SvgPicture");
    qmlRegisterType<ToggleSwitchSkinYesNo>("Corvale", 1, 0, "YesNoSkin");
}
