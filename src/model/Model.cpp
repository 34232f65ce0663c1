/*
 * Holds the shared map state in one instance, made at the first call of instance(). Each setter
 * emits its signal only when assignIfChanged reports a change.
 */
#include "model/Model.h"

#include "utility/BuildConfig.h"
#include "utility/Observable.h"

Model &Model::instance()
{
    // Leaked on purpose: it lives as long as the process.
    static Model *shared = new Model();
    return *shared;
}

QString Model::URL()
{
    // Built from the configured host at each call; m_layerURL merely starts with this value and
    // may later differ.
    return BuildConfig::value(QStringLiteral("OCEAN_TOPO_HOST"))
        + QStringLiteral("/ArcGIS/rest/services/Ocean_Basemap/MapServer");
}

Model::Model()
    : m_layerURL(URL())
{
}

void Model::setIsOffline(bool v)
{
    if (assignIfChanged(m_isOffline, v))
        emit isOfflineChanged();
}

void Model::setSettingsState(const QString &v)
{
    if (assignIfChanged(m_settingsState, v))
        emit settingsStateChanged();
}

void Model::setTitle(const QString &v)
{
    if (assignIfChanged(m_title, v))
        emit titleChanged();
}

void Model::setLayerURL(const QString &v)
{
    if (assignIfChanged(m_layerURL, v))
        emit layerURLChanged();
}
