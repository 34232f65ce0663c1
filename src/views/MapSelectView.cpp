#include "views/MapSelectView.h"

#include "components/MapFrame.h"
#include "model/Model.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/SettingObj.h"
#include "views/AppServices.h"

// Stores the chosen map type and then opens a chart screen. Both handlers end in the same steps,
// saving the settings and calling goToMap(), so the new screen finds the choice already stored. A
// refused pick returns before any setting changes.
MapSelectView::MapSelectView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::MAPVIEW_MAP))
{
}

void MapSelectView::clickHandler(double code)
{
    guard("clickHandler", [&] {
        // The offline chart has its own handler; nothing else is a map.
        if (!MapUtils::isMapType(code) || code == MapUtils::OFFLINE)
            return;
        SettingObj &settings = services().store<SettingObj>();
        // Written at every accepted pick, so choosing any other online map clears the flag of an
        // earlier NOAAMAP_DIRECT pick.
        settings.setNoaaDirect(code == MapUtils::NOAAMAP_DIRECT ? 1 : 0);
        settings.setTypeMap(code);
        Model &model = Model::instance();
        model.setLayerURL(MapUtils::layerAddress(code, model.isOffline(), model.layerURL()));
        settings.saveSetting();
        goToMap();
    });
}

void MapSelectView::btnOffLineMap_clickHandler()
{
    guard("btnOffLineMap_clickHandler", [&] {
        // Without stored tiles the user gets the hint and stays on the chooser with the former map
        // type.
        if (!MapFrame::offlineChartStored()) {
            const LocaleManager &texts = LocaleManager::getInstance();
            showAlert2(texts.getString(LocaleManager::MAPVIEW_WARNING),
                       texts.getString(LocaleManager::MAPVIEW_PLEASE_DOWNLOAD));
            return;
        }
        SettingObj &settings = services().store<SettingObj>();
        settings.setTypeMap(MapUtils::OFFLINE);
        settings.saveSetting();
        goToMap();
    });
}

void MapSelectView::goToMap()
{
    push(chartScreen);
}

void MapSelectView::showAlert2(const QString &title, const QString &message)
{
    m_alert.show(title, message);
}
