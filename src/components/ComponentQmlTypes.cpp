#include "components/ComponentQmlTypes.h"

#include <QQmlEngine>

#include "components/Alert.h"
#include "components/Menu.h"
#include "components/fastMenu.h"
#include "skin/ToggleSwitchSkinYesNo.h"
#include "utility/LocaleManager.h"
#include "views/Navigator.h"

void registerComponentQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The process owns the text lookup: an engine that goes away must not delete it.
    qmlRegisterSingletonType<LocaleManager>("Corvale", 1, 0, "LocaleManager", [](QQmlEngine *, QJSEngine *) -> QObject * {
        LocaleManager *texts = &LocaleManager::getInstance();
        QQmlEngine::setObjectOwnership(texts, QQmlEngine::CppOwnership);
        return texts;
    });
    qmlRegisterUncreatableType<Navigator>("Corvale", 1, 0, "Navigator",
                                          QStringLiteral("The screen stack comes from the app"));
    qmlRegisterType<fastMenu>("Corvale", 1, 0, "FastMenuLogic");
    qmlRegisterType<Alert>("Corvale", 1, 0, "AlertLogic");
    qmlRegisterType<Menu>("Corvale", 1, 0, "MenuLogic");
    qmlRegisterType<ToggleSwitchSkinYesNo>("Corvale", 1, 0, "YesNoSkin");
}
