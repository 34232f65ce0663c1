#pragma once

// The settings, declared once, in the order of the settings document: type,
// name (the element's and the property's), setter, default (also the
// no-data value of a number), and how the element's text reads back
// (SettingRule). SettingObj makes of each row a property with a change
// signal, its default, its element in the document and its read rule.
#define CORVALE_SETTING_FIELDS(X)                                                                                      \
    X(bool, KM, setKM, true, SettingRule::trueOnlyForTrue())                                                           \
    X(bool, Nmi, setNmi, false, SettingRule::trueOnlyForTrue())                                                        \
    X(bool, Mi, setMi, false, SettingRule::trueOnlyForTrue())                                                          \
    X(QString, Lingua, setLingua, QStringLiteral("EN"), SettingRule::text())                                           \
    X(bool, Voice, setVoice, false, SettingRule::trueOnlyForTrue())                                                    \
    X(bool, isActiveNetwork, setIsActiveNetwork, true, SettingRule::trueOnlyForTrue())                                 \
    X(bool, login, setLogin, false, SettingRule::trueOnlyForTrue())                                                    \
    X(QString, lastSync, setLastSync, QStringLiteral("1335224520"), SettingRule::text())                               \
    X(bool, vote, setVote, false, SettingRule::trueOnlyForTrue())                                                      \
    X(int, trackItemN, setTrackItemN, 6, SettingRule::wholeNumber().whenAbsent(150).within(0))                         \
    X(int, trackActive, setTrackActive, 1, SettingRule::wholeNumber())                                                 \
    X(bool, isOceanMap, setIsOceanMap, true, SettingRule::trueOnlyForTrue())                                           \
    X(double, typeMap, setTypeMap, 5, SettingRule::number().whenEmpty(5).within(0, 99))                                \
    X(double, mbCache, setMbCache, 32, SettingRule::number().whenBlank(32).whenAbsent(32).within(0))                   \
    X(bool, autoMapFollow, setAutoMapFollow, false, SettingRule::trueOnlyForTrue())                                    \
    X(bool, offLineMap, setOffLineMap, false, SettingRule::falseOnlyForFalse())                                        \
    X(bool, mapRotate, setMapRotate, false, SettingRule::falseOnlyForFalse())                                          \
    X(int, coordinatePrefrence, setCoordinatePrefrence, 0, SettingRule::wholeNumber())                                 \
    X(bool, facebookLogin, setFacebookLogin, false, SettingRule::trueOnlyForTrue())                                    \
    X(int, offMapID, setOffMapID, 1, SettingRule::wholeNumber().whenEmpty(1))                                          \
    X(int, offlineCopyRight, setOfflineCopyRight, 0, SettingRule::wholeNumber().whenEmpty(1))                          \
    X(int, nDownloadMap, setNDownloadMap, 0, SettingRule::wholeNumber().within(0))                                     \
    X(int, screenAlive, setScreenAlive, 0, SettingRule::wholeNumber())                                                 \
    X(int, downloadphoneconnection, setDownloadphoneconnection, 0, SettingRule::wholeNumber())                         \
    X(int, elevationGrafico, setElevationGrafico, 0, SettingRule::wholeNumber())                                       \
    X(int, routePanel, setRoutePanel, 0, SettingRule::wholeNumber())                                                   \
    X(int, seaMarker, setSeaMarker, 0, SettingRule::wholeNumber())                                                     \
    X(double, OfflineMapLoaded, setOfflineMapLoaded, -1, SettingRule::number().whenEmpty(-1))                          \
    X(double, scaleZoomBtn, setScaleZoomBtn, 1, SettingRule::number().whenEmpty(1))                                    \
    X(double, scaleView, setScaleView, 1, SettingRule::number().whenEmpty(1).whenAbsent(1).within(1, 4))               \
    X(double, noaaDirect, setNoaaDirect, 0, SettingRule::number())                                                     \
    X(QString, pathOfflineMap, setPathOfflineMap, QString(), SettingRule::text())                                      \
    X(int, zoomDownload, setZoomDownload, 16,                                                                          \
      SettingRule::wholeNumber().whenEmpty(16).whenZeroText(16).whenAbsent(16).within(1, 18))
