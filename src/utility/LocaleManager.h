/*
 * Offers the texts of the current language in two forms: getString() for a lookup at the moment of
 * the call, and a property map for QML bindings that must follow a language change. The macro
 * below is expanded twice, here into one string constant for each key and in keys() into a list,
 * and setLocale() walks that list to fill the map. A switch therefore goes from a public setter
 * through setLocale() into the locale code, the lookup table and the map, and ends with
 * languageChanged(). Listeners should read again on that signal rather than keep old texts.
 */
#pragma once

#include <QHash>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

#include "utility/Singleton.h"

// Every text key, in catalogue order: one list feeds the constants and the
// completeness check, so the two cannot drift apart.
#define CORVALE_LOCALE_KEYS(X)                                                                                         \
    /* MENUVIEW_, main menu and its panels */                                                                          \
    X(MENUVIEW_TITLE)                                                                                                  \
    X(MENUVIEW_ACTIVE_YOUR_ACCOUNT)                                                                                    \
    X(MENUVIEW_ACTIVE_YOUR_ACCOUNT_DESC)                                                                               \
    X(MENUVIEW_ADDPOINT)                                                                                               \
    X(MENUVIEW_SYNCWAYPOINTS)                                                                                          \
    X(MENUVIEW_PICTURE)                                                                                                \
    X(MENUVIEW_SETTINGS)                                                                                               \
    X(MENUVIEW_DOWNLOAD_MAP)                                                                                           \
    X(MENUVIEW_WAYPOINTS)                                                                                              \
    X(MENUVIEW_MAPS)                                                                                                   \
    X(MENUVIEW_PROFILE)                                                                                                \
    X(MENUVIEW_GROUP)                                                                                                  \
    X(MENUVIEW_MORSE)                                                                                                  \
    X(MENUVIEW_HARBORS)                                                                                                \
    X(MENUVIEW_ANCHOR_ALERT)                                                                                           \
    X(MENUVIEW_RATE)                                                                                                   \
    X(MENUVIEW_RATE_DESC)                                                                                              \
    X(MENUVIEW_READ_ACCEPT)                                                                                            \
    X(MENUVIEW_READ_ACCEPT_DESC)                                                                                       \
    X(MENUVIEW_EXIT)                                                                                                   \
    X(MENUVIEW_MOON)                                                                                                   \
    X(MENUVIEW_MANUAL)                                                                                                 \
    X(MENUVIEW_GPSMUTE)                                                                                                \
    X(MENUVIEW_MAP_OPTIONS)                                                                                            \
    X(MENUVIEW_ADDWP)                                                                                                  \
    /* MAPVIEW_, chart screens */                                                                                      \
    X(MAPVIEW_ALERTADD)                                                                                                \
    X(MAPVIEW_MAP)                                                                                                     \
    X(MAPVIEW_CLICK)                                                                                                   \
    X(MAPVIEW_CLICK_OFF)                                                                                               \
    X(MAPVIEW_ADDPOINT_ON)                                                                                             \
    X(MAPVIEW_CREATEROUTE)                                                                                             \
    X(MAPVIEW_ADDPOINT_OFF)                                                                                            \
    X(MAPVIEW_POINT_MAP)                                                                                               \
    X(MAPVIEW_ADD_NEW)                                                                                                 \
    X(MAPVIEW_WARNING)                                                                                                 \
    X(MAPVIEW_PLEASE_DOWNLOAD)                                                                                         \
    X(MAPVIEW_FOLLOW)                                                                                                  \
    X(MAPVIEW_FOLLOW_ON)                                                                                               \
    X(MAPVIEW_FOLLOW_OFF)                                                                                              \
    X(MAPVIEW_WORLD_MAP)                                                                                               \
    X(MAPVIEW_MARINE_MAP)                                                                                              \
    X(MAPVIEW_BASE_MAP)                                                                                                \
    X(MAPVIEW_NOAA_OCEAN_MAP)                                                                                          \
    X(MAPVIEW_NOAA_OPEN_MAP)                                                                                           \
    X(MAPVIEW_NOAA_BASE_MAP)                                                                                           \
    X(MAPVIEW_NOAA_EURO)                                                                                               \
    X(MAPVIEW_NEW_ZEALAND)                                                                                             \
    X(MAPVIEW_FLY_MAP)                                                                                                 \
    X(MAPVIEW_OPENSEA_MAP)                                                                                             \
    X(MAPVIEW_OFFLINE_MAP)                                                                                             \
    X(MAPVIEW_CURRENT)                                                                                                 \
    X(MAPVIEW_FOLLOW_CURRENT)                                                                                          \
    X(MAPVIEW_CURSE)                                                                                                   \
    X(MAPVIEW_ZOOM_IN)                                                                                                 \
    X(MAPVIEW_ZOOM_OUT)                                                                                                \
    X(MAPVIEW_HIDE)                                                                                                    \
    X(MAPVIEW_YOUR)                                                                                                    \
    X(MAPVIEW_DIRECTION)                                                                                               \
    X(MAPVIEW_SPEED)                                                                                                   \
    X(MAPVIEW_TOOL)                                                                                                    \
    X(MAPVIEW_DROW)                                                                                                    \
    X(MAPVIEW_CREATE)                                                                                                  \
    X(MAPVIEW_TOWP)                                                                                                    \
    X(MAPVIEW_DISTANCE)                                                                                                \
    X(MAPVIEW_SELECT)                                                                                                  \
    X(MAPVIEW_RESUME)                                                                                                  \
    X(MAPVIEW_3G)                                                                                                      \
    X(MAPVIEW_ELEVATION)                                                                                               \
    X(MAPVIEW_TIME)                                                                                                    \
    X(MAPVIEW_ADDMAP)                                                                                                  \
    /* MORSEVIEW_, Morse sounder */                                                                                    \
    X(MORSEVIEW_PLAYMORSE)                                                                                             \
    X(MORSEVIEW_MORSE)                                                                                                 \
    X(MORSEVIEW_PLEASE)                                                                                                \
    /* ADDPOINTVIEW_, point entry and coordinate converter */                                                          \
    X(ADDPOINTVIEW_CONVERTER)                                                                                          \
    X(ADDPOINTVIEW_CONVERTER_DEGREES_LATITUDE)                                                                         \
    X(ADDPOINTVIEW_CONVERTER_MINUTES_LATITUDE)                                                                         \
    X(ADDPOINTVIEW_CONVERTER_MINUTES_LATITUDE_60)                                                                      \
    X(ADDPOINTVIEW_CONVERTER_DEGREES_LONGITUDE_180)                                                                    \
    X(ADDPOINTVIEW_CONVERTER_POINT_ID)                                                                                 \
    X(ADDPOINTVIEW_CONVERTER_NAME)                                                                                     \
    X(ADDPOINTVIEW_CONVERTER_LATITUDE)                                                                                 \
    X(ADDPOINTVIEW_CONVERTER_LONGITUDE)                                                                                \
    X(ADDPOINTVIEW_CONVERTER_NOTE)                                                                                     \
    X(ADDPOINTVIEW_CONVERTER_TO)                                                                                       \
    X(ADDPOINTVIEW_SAVE)                                                                                               \
    X(ADDPOINTVIEW_LOCAL)                                                                                              \
    X(ADDPOINTVIEW_COORDINATE)                                                                                         \
    X(ADDPOINTVIEW_CONVERTER_MINUTES_LONGITUDE)                                                                        \
    X(ADDPOINTVIEW_CONVERTER_MINUTES_LONGITUDE_60)                                                                     \
    /* ANCHORVIEW_, anchor alarm */                                                                                    \
    X(ANCHORVIEW_SOUND)                                                                                                \
    X(ANCHORVIEW_MAX_DISTANCE)                                                                                         \
    X(ANCHORVIEW_MIN)                                                                                                  \
    X(ANCHORVIEW_MAX)                                                                                                  \
    X(ANCHORVIEW_DISTANCE)                                                                                             \
    X(ANCHORVIEW_DROPS)                                                                                                \
    /* GROUPBORDVIEW_, group board */                                                                                  \
    X(GROUPBORDVIEW_LIVE)                                                                                              \
    X(GROUPBORDVIEW_GROUP)                                                                                             \
    /* GROUPCHATVIEW_, group chat */                                                                                   \
    X(GROUPCHATVIEW_GROUP)                                                                                             \
    X(GROUPCHATVIEW_NEED)                                                                                              \
    X(GROUPCHATVIEW_CONNECTION)                                                                                        \
    /* GROUPCREATEVIEW_, group creation */                                                                             \
    X(GROUPCREATEVIEW_CREATE)                                                                                          \
    X(GROUPCREATEVIEW_INSERT)                                                                                          \
    X(GROUPCREATEVIEW_INSERT_DESC)                                                                                     \
    X(GROUPCREATEVIEW_INSERT_CITY)                                                                                     \
    X(GROUPCREATEVIEW_INSERT_STATE)                                                                                    \
    X(GROUPCREATEVIEW_PASSWORD_DIFF)                                                                                   \
    X(GROUPCREATEVIEW_PASSWORD_PROB)                                                                                   \
    X(GROUPCREATEVIEW_PASSWORD_NEED)                                                                                   \
    X(GROUPCREATEVIEW_CREATE_NEW)                                                                                      \
    X(GROUPCREATEVIEW_CREATE_NO)                                                                                       \
    X(GROUPCREATEVIEW_DESC)                                                                                            \
    X(GROUPCREATEVIEW_PUBLIC)                                                                                          \
    X(GROUPCREATEVIEW_TYPE)                                                                                            \
    X(GROUPCREATEVIEW_INVITE)                                                                                          \
    X(GROUPCREATEVIEW_CITY)                                                                                            \
    X(GROUPCREATEVIEW_STATE)                                                                                           \
    X(GROUPCREATEVIEW_AVATAR)                                                                                          \
    X(GROUPCREATEVIEW_SELECT_IMAGE)                                                                                    \
    X(GROUPCREATEVIEW_CAMERA)                                                                                          \
    X(GROUPCREATEVIEW_ROTATE)                                                                                          \
    /* GROUPIMAGEDETAILVIEW_, group picture detail */                                                                  \
    X(GROUPIMAGEDETAILVIEW_ACCOUNT)                                                                                    \
    X(GROUPIMAGEDETAILVIEW_LOGIN)                                                                                      \
    X(GROUPIMAGEDETAILVIEW_UPLOAD)                                                                                     \
    X(GROUPIMAGEDETAILVIEW_NICKNAME)                                                                                   \
    X(GROUPIMAGEDETAILVIEW_DESC)                                                                                       \
    X(GROUPIMAGEDETAILVIEW_DELETE)                                                                                     \
    /* GROUPIMAGEFULLVIEW_, group picture full view */                                                                 \
    X(GROUPIMAGEFULLVIEW_TITLE)                                                                                        \
    /* GROUPIMAGELOADVIEW_, group picture upload */                                                                    \
    X(GROUPIMAGELOADVIEW_LOAD)                                                                                         \
    X(GROUPIMAGELOADVIEW_LOAD_DESC)                                                                                    \
    X(GROUPIMAGELOADVIEW_LOAD_DESC_NO)                                                                                 \
    X(GROUPIMAGELOADVIEW_UPLOAD)                                                                                       \
    X(GROUPIMAGELOADVIEW_UPLOAD_IMAGE)                                                                                 \
    X(GROUPIMAGELOADVIEW_UPLOAD_NICK)                                                                                  \
    X(GROUPIMAGELOADVIEW_UPLOAD_DESC)                                                                                  \
    X(GROUPIMAGELOADVIEW_UPLOAD_CITY)                                                                                  \
    X(GROUPIMAGELOADVIEW_UPLOAD_STATE)                                                                                 \
    X(GROUPIMAGELOADVIEW_NICK)                                                                                         \
    X(GROUPIMAGELOADVIEW_DESC)                                                                                         \
    /* GROUPIMAGEVIEW_, group pictures */                                                                              \
    X(GROUPIMAGEVIEW_IMAGE)                                                                                            \
    X(GROUPIMAGEVIEW_UPLOAD)                                                                                           \
    /* GROUPINFOVIEW_, group detail */                                                                                 \
    X(GROUPINFOVIEW_JOIN)                                                                                              \
    X(GROUPINFOVIEW_CHECK)                                                                                             \
    X(GROUPINFOVIEW_NEW)                                                                                               \
    X(GROUPINFOVIEW_RENEW)                                                                                             \
    X(GROUPINFOVIEW_LOGIN)                                                                                             \
    X(GROUPINFOVIEW_ADMIN)                                                                                             \
    X(GROUPINFOVIEW_NOTINVITE)                                                                                         \
    X(GROUPINFOVIEW_REMOVEINVITE)                                                                                      \
    X(GROUPINFOVIEW_REMOVEFAVORITE)                                                                                    \
    X(GROUPINFOVIEW_ADDFAVORITE)                                                                                       \
    X(GROUPINFOVIEW_GROUPPASS)                                                                                         \
    X(GROUPINFOVIEW_LOGIN_STR)                                                                                         \
    X(GROUPINFOVIEW_JOINGROUP)                                                                                         \
    X(GROUPINFOVIEW_FAVORITE)                                                                                          \
    X(GROUPINFOVIEW_DELETE)                                                                                            \
    /* GROUPMENUVIEW_, groups home */                                                                                  \
    X(GROUPMENUVIEW_RANDOM)                                                                                            \
    X(GROUPMENUVIEW_FULL)                                                                                              \
    X(GROUPMENUVIEW_FAVORITES)                                                                                         \
    X(GROUPMENUVIEW_PROFILE)                                                                                           \
    X(GROUPMENUVIEW_CREATE)                                                                                            \
    X(GROUPMENUVIEW_MODIFY)                                                                                            \
    /* GROUPPROFILEVIEW_, group profile */                                                                             \
    X(GROUPPROFILEVIEW_CREATE)                                                                                         \
    X(GROUPPROFILEVIEW_NOTCREATE)                                                                                      \
    X(GROUPPROFILEVIEW_NEED)                                                                                           \
    X(GROUPPROFILEVIEW_USER)                                                                                           \
    /* GROUPUPDATEVIEW_, group modification */                                                                         \
    X(GROUPUPDATEVIEW_SELECT)                                                                                          \
    X(GROUPUPDATEVIEW_CREATE)                                                                                          \
    X(GROUPUPDATEVIEW_UPDATE)                                                                                          \
    X(GROUPUPDATEVIEW_NOTUPDATE)                                                                                       \
    X(GROUPUPDATEVIEW_DELETE)                                                                                          \
    X(GROUPUPDATEVIEW_NOTDELETE)                                                                                       \
    X(GROUPUPDATEVIEW_PASSWORD)                                                                                        \
    X(GROUPUPDATEVIEW_REPASSWORD)                                                                                      \
    X(GROUPUPDATEVIEW_UPDATE_STR)                                                                                      \
    /* GROUPWAYPOINTSADDPOINTVIEW_, group point entry */                                                               \
    X(GROUPWAYPOINTSADDPOINTVIEW_WAIT)                                                                                 \
    X(GROUPWAYPOINTSADDPOINTVIEW_YOUR)                                                                                 \
    /* GROUPWPCATEGORY_, group waypoint categories */                                                                  \
    X(GROUPWPCATEGORY_TITLE)                                                                                           \
    X(GROUPWPCATEGORY_CREATE)                                                                                          \
    X(GROUPWPCATEGORY_UPDATE)                                                                                          \
    X(GROUPWPCATEGORY_NOT)                                                                                             \
    X(GROUPWPCATEGORY_INSERTNAME)                                                                                      \
    X(GROUPWPCATEGORY_SELECT)                                                                                          \
    X(GROUPWPCATEGORY_DELETE)                                                                                          \
    X(GROUPWPCATEGORY_DELETE_K)                                                                                        \
    X(GROUPWPCATEGORY_SAVE)                                                                                            \
    X(GROUPWPCATEGORY_DELETE_CATEGORY)                                                                                 \
    X(GROUPWPCATEGORY_NAME)                                                                                            \
    X(GROUPWPCATEGORY_AVATAR)                                                                                          \
    /* GROUPWPPOINT_, group waypoints */                                                                               \
    X(GROUPWPPOINT_POINT)                                                                                              \
    X(GROUPWPPOINT_IMPORT)                                                                                             \
    X(GROUPWPPOINT_NAVIGATE)                                                                                           \
    X(GROUPWPPOINT_IMPORT_P)                                                                                           \
    /* PRELOADMAPVIEW_, chart area download */                                                                         \
    X(PRELOADMAPVIEW_WIFI)                                                                                             \
    X(PRELOADMAPVIEW_40M)                                                                                              \
    X(PRELOADMAPVIEW_ANALYIS)                                                                                          \
    X(PRELOADMAPVIEW_WAIT)                                                                                             \
    X(PRELOADMAPVIEW_DISK)                                                                                             \
    X(PRELOADMAPVIEW_NEED)                                                                                             \
    X(PRELOADMAPVIEW_START)                                                                                            \
    X(PRELOADMAPVIEW_FREE)                                                                                             \
    X(PRELOADMAPVIEW_OFFLINE)                                                                                          \
    X(PRELOADMAPVIEW_MAP_SELECT)                                                                                       \
    X(PRELOADMAPVIEW_LOADED)                                                                                           \
    X(PRELOADMAPVIEW_END)                                                                                              \
    X(PRELOADMAPVIEW_FBMSG)                                                                                            \
    X(PRELOADMAPVIEW_RESUME)                                                                                           \
    X(PRELOADMAPVIEW_DOWNLOAD)                                                                                         \
    X(PRELOADMAPVIEW_CLEAR)                                                                                            \
    X(PRELOADMAPVIEW_STOP)                                                                                             \
    X(PRELOADMAPVIEW_DOWNLOADING)                                                                                      \
    X(PRELOADMAPVIEW_EXE)                                                                                              \
    X(PRELOADMAPVIEW_PROGRESS)                                                                                         \
    /* POINTVIEW_, a point screen */                                                                                   \
    X(POINTVIEW_INSERT_WP)                                                                                             \
    /* PROFILEVIEW_, account screen */                                                                                 \
    X(PROFILEVIEW_FAILED)                                                                                              \
    X(PROFILEVIEW_FAILED_PASSWORD)                                                                                     \
    X(PROFILEVIEW_LOGIN)                                                                                               \
    X(PROFILEVIEW_NOT_LOGIN)                                                                                           \
    X(PROFILEVIEW_CREATED)                                                                                             \
    X(PROFILEVIEW_NOT_CREATED)                                                                                         \
    X(PROFILEVIEW_SURE)                                                                                                \
    X(PROFILEVIEW_DIFFERENT)                                                                                           \
    X(PROFILEVIEW_CHANGE)                                                                                              \
    X(PROFILEVIEW_NOT_CHANGE)                                                                                          \
    X(PROFILEVIEW_SENT)                                                                                                \
    X(PROFILEVIEW_OLDPASS)                                                                                             \
    X(PROFILEVIEW_REPASS)                                                                                              \
    X(PROFILEVIEW_CREATE_ACCOUNT)                                                                                      \
    X(PROFILEVIEW_DELETE_ACCOUNT)                                                                                      \
    X(PROFILEVIEW_LOST)                                                                                                \
    X(PROFILEVIEW_CHANGE_PASSWORD)                                                                                     \
    X(PROFILEVIEW_YES)                                                                                                 \
    X(PROFILEVIEW_NO)                                                                                                  \
    X(PROFILEVIEW_FB)                                                                                                  \
    X(PROFILEVIEW_MAIL)                                                                                                \
    X(PROFILEVIEW_LOGOUT)                                                                                              \
    /* SETTING_, settings screen */                                                                                    \
    X(SETTING_ACTIVE)                                                                                                  \
    X(SETTING_NOT_ACTIVE)                                                                                              \
    X(SETTING_MAP_DELETE)                                                                                              \
    X(SETTING_ALL_DELETE)                                                                                              \
    X(SETTING_SCALEMOD)                                                                                                \
    X(SETTING_CURRENT)                                                                                                 \
    X(SETTING_MAX)                                                                                                     \
    X(SETTING_MAX_CACHE)                                                                                               \
    X(SETTING_MAX_OFFLINE)                                                                                             \
    X(SETTING_POPULATE)                                                                                                \
    X(SETTING_POPULATE_STR)                                                                                            \
    X(SETTING_TRACK)                                                                                                   \
    X(SETTING_DELETE)                                                                                                  \
    X(SETTING_UNITS)                                                                                                   \
    X(SETTING_DELETECHACHE)                                                                                            \
    X(SETTING_DELETEOFFLINE)                                                                                           \
    X(SETTING_DELETEALLINFO)                                                                                           \
    X(SETTING_ALIVE)                                                                                                   \
    X(SETTING_SCREEN)                                                                                                  \
    X(SETTING_LANGUAGE)                                                                                                \
    X(SETTING_CORDINATEPREF)                                                                                           \
    X(SETTING_NUMTRACK)                                                                                                \
    X(SETTING_MEMORY)                                                                                                  \
    X(SETTING_MAX_CACHE_NOMAX)                                                                                         \
    X(SETTING_DOWNLOADMAP_3G)                                                                                          \
    X(SETTING_DOWNLOADMAP_MSG)                                                                                         \
    X(SETTING_ZOOM_OFFLINE)                                                                                            \
    X(SETTING_ZOOM)                                                                                                    \
    X(SETTING_MAPMARKER)                                                                                               \
    X(SETTING_STORAGEOFFLINEMAP)                                                                                       \
    X(SETTING_ZOOMBTN)                                                                                                 \
    X(SETTING_SCALE)                                                                                                   \
    X(SETTING_SCALEINTERFACE)                                                                                          \
    /* SYNCVIEW_, cloud sync */                                                                                        \
    X(SYNCVIEW_SYNC)                                                                                                   \
    X(SYNCVIEW_LATER)                                                                                                  \
    X(SYNCVIEW_ACCOUNT)                                                                                                \
    X(SYNCVIEW_SAVE)                                                                                                   \
    X(SYNCVIEW_NEEDPOINTS)                                                                                             \
    /* SYNCWPVIEW_, stored sync sets */                                                                                \
    X(SYNCWPVIEW_LOAD)                                                                                                 \
    X(SYNCWPVIEW_DATE)                                                                                                 \
    /* ROUTEVIEW_, route editor */                                                                                     \
    X(ROUTEVIEW_EDIT)                                                                                                  \
    /* WAYPOINTSVIEW_, waypoint list */                                                                                \
    X(WAYPOINTSVIEW_DELETEWP)                                                                                          \
    /* Moon phases, no prefix */                                                                                       \
    X(WANING_CRESCENT)                                                                                                 \
    X(THIRD_QUARTER)                                                                                                   \
    X(WANING_GIBBOUS)                                                                                                  \
    X(MOON_FULL)                                                                                                       \
    X(WAXING_GIBBOUS)                                                                                                  \
    X(FIRST_QUARTER)                                                                                                   \
    X(WAXING_CRESCENT)                                                                                                 \
    X(MOON_NEW)                                                                                                        \
    X(MOON_NOW)                                                                                                        \
    /* STORAGE_, stored data that could not be read or written */                                                      \
    X(STORAGE_SAVE_FAILED)                                                                                             \
    X(STORAGE_RECOVERED)                                                                                               \
    X(STORAGE_UNREADABLE)                                                                                              \
    X(STORAGE_DOCUMENT_ASIDE)                                                                                          \
    /* Others, no prefix */                                                                                            \
    X(BACK)                                                                                                            \
    X(BROWSER_FILE)                                                                                                    \
    X(ACTION_FAILED)                                                                                                   \
    X(NAME_TAKEN)                                                                                                      \
    X(PRELOADMAPVIEW_FAILED)                                                                                           \
    X(PICTURE_UNREADABLE)                                                                                              \
    /* end */

// Looks texts up by key in the bundle of the one current locale.
class LocaleManager : public QObject, public Singleton<LocaleManager>
{
    Q_OBJECT
    Q_PROPERTY(QString currentLocale READ currentLocale NOTIFY languageChanged)
    // The current locale's texts by key, for QML: `LocaleManager.texts.MENUVIEW_TITLE`.
    // Each key is a property of its own that changes with the language, so
    // bindings follow it. A `var` to QML, as its keys are known only at run
    // time: typed, the lint would reject every key it cannot find.
    Q_PROPERTY(QVariant texts READ qmlTexts CONSTANT)

public:
// One catalogue entry becomes one class constant whose value is its own name: X(BACK) expands to a
// char array called BACK that holds "BACK". Code that writes LocaleManager::BACK is therefore
// checked by the compiler, whereas a misspelt literal would only yield a null text at run time. An
// entry has to be a valid C++ identifier, which is why 3G stands behind a prefix in MAPVIEW_3G,
// and it must not equal the name of another member of this class.
#define CORVALE_LOCALE_KEY_CONSTANT(key) static constexpr const char key[] = #key;
    // No semicolon follows because each expansion brings its own. Listing a key twice would
    // declare the same member twice and stop the build, so keys() cannot contain duplicates.
    // Adding a key to the catalogue is enough to get the constant, the entry in keys() and the QML
    // property; the text itself still has to be put into the bundle of each language, or that
    // language shows none.
    CORVALE_LOCALE_KEYS(CORVALE_LOCALE_KEY_CONSTANT)
#undef CORVALE_LOCALE_KEY_CONSTANT

    static constexpr const char RESOURCES[] = "resources";

    // Creates the property map first, as setLocale() writes into it, and then loads English, so an
    // object that exists has a current locale and a value, possibly null, for each catalogue key.
    // The languageChanged() emitted during this first load reaches nobody, since no one can have
    // connected yet. Code that starts up later must therefore read the present state once and not
    // wait for a signal.
    LocaleManager();

    // Null when the current locale has no text for the key: no fallback.
    Q_INVOKABLE QString getString(const QString &key) const;
    // For C++ callers that need the map itself, for instance to watch single keys. The manager
    // keeps ownership, so the pointer must not be deleted, and it stays the same through all
    // language changes. A value written through it changes what QML shows but not what getString()
    // returns, and the next switch overwrites it if its key is in the catalogue.
    QQmlPropertyMap *texts() const
    {
        return m_qmlTexts;
    }
    // The getter behind the QML property `texts`. The property can be declared constant although
    // the texts change, because what it returns is the object, and that object is never exchanged.
    // The changes are announced by the map, key by key: a binding on `texts.BACK` is evaluated
    // again when the value of BACK changes, without any notification from this property.
    QVariant qmlTexts() const
    {
        // The pointer is stored as a plain QObject pointer, a type QML can unwrap from a variant
        // without the map's own class being registered. Nothing is copied, so QML reads the live
        // map. As the map has a parent, the QML engine does not take it over and will not delete
        // it when the last script reference goes away.
        return QVariant::fromValue<QObject *>(m_qmlTexts);
    }

    // Makes it_IT current. Like the six setters after it, it passes a fixed code to the private
    // setLocale(), so callers outside the class cannot make a locale current that has no setter
    // here. None of them compares with the present locale first: calling one twice reads the
    // bundle twice and signals twice. They change the running app only and store nothing, so
    // keeping the choice for the next start is up to the caller.
    Q_INVOKABLE void setItaliano();
    // Makes en_US current, which is also the state after construction. setLanguage() has no test
    // for "en_US"; that code arrives here through the final branch, together with an empty string
    // and anything else it does not know. A caller that must tell a chosen English from an unknown
    // code has to check the code against locales() before calling.
    Q_INVOKABLE void setInglese();
    // Makes fr_FR current. Through setLanguage() it is reached with exactly "fr_FR"; the short
    // form "fr", the hyphenated "fr-FR" and a regional "fr_CA" match no branch and end in English.
    // Codes taken from another source than locales() must therefore be brought into this form
    // first.
    Q_INVOKABLE void setFrancese();
    // Makes es_ES current. It returns nothing, so a failure is visible only in the result: if the
    // bundle could not be opened or parsed, currentLocale() still answers "es_ES", getString()
    // gives null for whatever key is asked, and the map holds null texts. The former language is
    // not restored.
    Q_INVOKABLE void setSpagna();
    // Makes tr_TR current. Keys are compared exactly and never converted between upper and lower
    // case, so the special Turkish handling of the letter i has no influence on finding a text.
    // Code that changes the case of a returned text for display should keep the language in mind,
    // as QString::toUpper() does not follow the locale.
    Q_INVOKABLE void setTurco();
    // Makes pt_BR current, the only Portuguese bundle in the list. "pt_PT" is not led here by
    // setLanguage() but falls to English, since no branch looks at the language part alone. A
    // caller that wants Brazilian texts for other Portuguese settings has to call this method
    // directly or pass "pt_BR".
    Q_INVOKABLE void setBrasiliano();
    // Makes de_DE current. A further language would need the same four parts as this one: a setter
    // like this, a branch in setLanguage(), an entry in locales() and a JSON resource named after
    // the code. Without the branch, a stored code would silently bring up English; without the
    // entry, code that walks locales() would pass the new bundle by.
    Q_INVOKABLE void setTedesco();
    // Codes are compared exactly; anything unknown means English.
    Q_INVOKABLE void setLanguage(const QString &code);

    // The current locale as a list, which holds exactly one code once the object is constructed,
    // such as {"fr_FR"}. It has the form of a chain but no lookup walks it: getString() asks the
    // loaded table alone, so a caller must not conclude that a second entry would be searched. The
    // list is returned by value, and changing the copy leaves the manager as it was.
    QStringList localeChain() const
    {
        return m_chain;
    }
    // The code of the loaded bundle, in the spelling that locales() uses, so it can be compared
    // with those entries or handed back to setLanguage() to load the same language again. In a
    // slot of languageChanged() it already gives the new code, because setLocale() replaces the
    // chain before it signals. It names the locale that was asked for, even when its bundle gave
    // no texts.
    QString currentLocale() const
    {
        // Reading with value() returns an empty string for an empty list, where at(0) or first()
        // would require an element. The list is empty only inside the constructor, before the
        // first setLocale() has run; later callers get a code of the form "en_US".
        return m_chain.value(0);
    }

    // The catalogue as strings in the order of the macro, starting with "MENUVIEW_TITLE" and
    // ending with "PICTURE_UNREADABLE". RESOURCES is not among them because it is declared apart
    // from the catalogue. The list needs no object and does not depend on the language, so a
    // completeness check can take each code from locales(), load it with loadBundle() and look for
    // each of these keys. Setting the map walks the same list, which fixes the properties QML can
    // see.
    static QStringList keys();
    // The seven codes that have a setter, beginning with it_IT and en_US. The list is written out
    // by hand and not derived from the resources, so it promises nothing about a bundle being
    // present or complete. It must stay in step with setLanguage(): a code named here without a
    // branch there would be offered and then answered with English. Code that depends on a
    // position, such as an index into this list, would break if the order changed.
    static QStringList locales();
    // The bundle of one locale as stored, for checks of completeness.
    static QHash<QString, QString> loadBundle(const QString &locale);

signals:
    // Emitted at the end of each setLocale() call, also when the language asked for was already
    // current, so it means "texts were loaded" rather than "the language is different". The map's
    // notifications for single keys come earlier, while this signal comes once, after the whole
    // set is in place. A directly connected slot runs inside the setter; if it switched the
    // language itself, it would be called again from within that switch, without end.
    void languageChanged();

private:
    // The one place where the language state changes; it keeps chain, table and map in step, so
    // none of them should be assigned elsewhere. The code is not checked but goes straight into
    // the resource path: "de_DE" makes it look for de_DE.json. The bundle is read and parsed
    // during the call. If a switch from Italian to French finds no BACK in the new bundle, BACK
    // becomes null in both table and map, and the Italian word does not remain.
    void setLocale(const QString &locale);

    // Holds one code after construction, as setLocale() replaces the whole list instead of adding
    // to it. It is written before the table and the map, so whoever is woken by either change
    // reads the matching code.
    QStringList m_chain;
    // The texts of the current bundle as loaded, replaced as a whole at each switch. It need not
    // have the same keys as the catalogue: a key missing in the bundle is missing here too, and
    // getString() answers null for it, while an extra key in the bundle can be found by
    // getString() but gets no property in the map. A bundle that failed to load leaves this empty.
    QHash<QString, QString> m_texts;
    // Created in the constructor with the manager as parent, which deletes it, so no destructor is
    // needed. It is never reassigned, and the constant QML property relies on that: bindings hold
    // on to this object and would not learn of a replacement. After each switch it has a value for
    // each catalogue key, null where the bundle has no text, because leaving a key out of the
    // insert would keep the previous language's text in it.
    QQmlPropertyMap *m_qmlTexts;
};
