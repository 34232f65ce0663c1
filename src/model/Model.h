#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include "model/CacheItem.h"

// The one shared state of the map layers, for the whole process.
class Model : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOffline READ isOffline WRITE setIsOffline NOTIFY isOfflineChanged)
    Q_PROPERTY(QString settingsState READ settingsState WRITE setSettingsState NOTIFY settingsStateChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString layerURL READ layerURL WRITE setLayerURL NOTIFY layerURLChanged)

public:
    static Model &instance();

    // The ocean chart service: the first base layer, and the service whose
    // description is kept in the file "mapserver".
    static QString URL();

    bool isOffline() const { return m_isOffline; }
    void setIsOffline(bool v);
    QString settingsState() const { return m_settingsState; }
    void setSettingsState(const QString &v);
    QString title() const { return m_title; }
    void setTitle(const QString &v);
    QString layerURL() const { return m_layerURL; }
    void setLayerURL(const QString &v);

    // Tiles fetched for display and still to be stored, by network address.
    QMap<QString, CacheItem> cacheItemDict;

signals:
    void isOfflineChanged();
    void settingsStateChanged();
    void titleChanged();
    void layerURLChanged();

private:
    Model();

    bool m_isOffline = false;
    QString m_settingsState = QStringLiteral("normal");
    QString m_title = QStringLiteral("Online");
    QString m_layerURL;
};
