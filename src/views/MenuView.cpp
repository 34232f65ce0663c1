/*
 * Runs a few checks whenever the menu is shown, and otherwise turns each tap into a push of
 * another screen or a call to a service. The checks use two panels: m_alert for the GPS and
 * account reminders, m_alert2 for the request to rate. Flags in ConstVar record that a reminder
 * was given or the rating put off, while a given vote is saved in the settings. The handlers that
 * reach outside the app or change settings run inside guard.
 */
#include "views/MenuView.h"

#include <QUrlQuery>
#include <exception>

#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"
#include "views/ScreenOrigin.h"

MenuView::MenuView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_TITLE))
{
}

void MenuView::shown()
{
    // A failing step ends the checks; the menu stays usable.
    try {
        runActivationSteps();
    } catch (const std::exception &) {
    }
}

void MenuView::runActivationSteps()
{
    ConstVar &state = ConstVar::getInstance();
    SettingObj &settings = services().store<SettingObj>();
    WayPointsOBJ &waypoints = services().store<WayPointsOBJ>();
    const LocaleManager &texts = LocaleManager::getInstance();
    // The "ADDPOINT" placeholder counts as an entry.
    const int entries = int(waypoints.waypoints.size());

    // With the placeholder in the list, three waypoints of the user make 4 entries, the first
    // count that passes.
    if (state.isVotingNow && entries > 3 && !settings.vote())
        m_alert2.show(texts.getString(LocaleManager::MENUVIEW_RATE),
                      texts.getString(LocaleManager::MENUVIEW_RATE_DESC));

    const bool noFix = state.atDefaultPosition();
    bool gpsReminderShown = false;
    // The reminder is due when GPS is off or the position is still the default one. Clearing the
    // flag below keeps it from coming back at each return to the menu.
    if (!m_alert.isVisible() && state.remberActiveGPS && (!state.isGPSActive || noFix)) {
        m_alert.show(texts.getString(LocaleManager::MAPVIEW_WARNING), texts.getString(LocaleManager::MENUVIEW_GPSMUTE));
        state.remberActiveGPS = false;
        gpsReminderShown = true;
    }

    // Both reminders use m_alert, so the account one must not overwrite a GPS reminder just shown,
    // nor appear beside the rating request. Its flag stays set in those cases, so it can still
    // come at a later activation. Here entries > 1 means at least one waypoint besides the
    // placeholder.
    if (!gpsReminderShown && !m_alert2.isVisible() && waypoints.needSync() && !settings.login() && entries > 1
        && state.remberActiveAccount) {
        m_alert.show(texts.getString(LocaleManager::MENUVIEW_ACTIVE_YOUR_ACCOUNT),
                     texts.getString(LocaleManager::MENUVIEW_ACTIVE_YOUR_ACCOUNT_DESC));
        state.remberActiveAccount = false;
    }

    // Once set it stays, so the signal goes out a single time. As the last step it is not reached
    // when an earlier one throws, and the next activation tries again.
    if (!m_resetScaleVisible) {
        m_resetScaleVisible = true;
        emit resetScaleVisibleChanged();
    }
}

// Pushing is guarded by the screen itself.
// The menu is always opened without data, so the Create screen gets none either.
void MenuView::addButton()
{
    pushWithData(QStringLiteral("AddPointRouteView"));
}
void MenuView::navigateButton()
{
    push(QStringLiteral("WayPointsView"));
}
void MenuView::syncButton()
{
    push(QStringLiteral("SyncView"));
}
// The chart and download screens read `from` to lead their back control here.
void MenuView::mapsButton()
{
    push(QStringLiteral("MapView"), fromMenu());
}
void MenuView::image1_clickHandler()
{
    push(QStringLiteral("ImageView"));
}
void MenuView::profileButton()
{
    push(QStringLiteral("ProfileView"));
}
void MenuView::settingsButton()
{
    push(QStringLiteral("SettingView"));
}
void MenuView::groupButton()
{
    push(QStringLiteral("GroupMenuView"));
}
void MenuView::preloadMap()
{
    push(QStringLiteral("PreLoadMapView"), fromMenu());
}
void MenuView::morseButton()
{
    push(QStringLiteral("MorseView"));
}
void MenuView::ports()
{
    push(QStringLiteral("PortsWayPointView"));
}
void MenuView::anchorAlert()
{
    push(QStringLiteral("AnchorView"));
}
void MenuView::moonClickHandler()
{
    push(QStringLiteral("MoonView"));
}

void MenuView::exitApplication()
{
    // Nothing to save: every setting is saved when it changes.
    guard("exitApplication", [this] { services().exitApplication(); });
}

void MenuView::mail()
{
    guard("mail", [this] {
        services().opener().open(QUrl(QStringLiteral("mailto:") + BuildConfig::value(QStringLiteral("CONTACT_MAIL"))));
    });
}

void MenuView::goToManual()
{
    guard("goToManual", [] { ConstVar::getInstance().goToManual(); });
}

void MenuView::closeAlert()
{
    guard("closeAlert", [this] { m_alert.setVisible(false); });
}

void MenuView::saveSettings()
{
    services().store<SettingObj>().saveSetting();
}

void MenuView::rate()
{
    guard("rate", [this] {
        // The panel goes whatever the save does, so it cannot be tapped twice.
        m_alert2.setVisible(false);
        // The vote is saved before the page opens, so the request does not return even if opening
        // the page fails.
        services().store<SettingObj>().setVote(true);
        saveSettings();
        services().opener().open(storeRatingPage(ConstVar::getInstance().isAndroid));
    });
}

void MenuView::notNow()
{
    guard("notNow", [this] {
        // Unlike rate(), this leaves the saved vote unset; only the flag in ConstVar stops the
        // request.
        ConstVar::getInstance().isVotingNow = false;
        m_alert2.setVisible(false);
    });
}

void MenuView::resetScale()
{
    guard("resetScale", [this] {
        services().store<SettingObj>().setScaleView(1);
        saveSettings();
    });
}

// Builds the address from configured values and changes no state. For Android, an id of X gives
// the configured page followed by /store/apps/details?id=X; the other branch has its own path and
// also sends a type.
QUrl MenuView::storeRatingPage(bool android)
{
    QUrlQuery query;
    QUrl page;
    if (android) {
        page = QUrl(BuildConfig::value(QStringLiteral("STORE_PAGE_ANDROID")) + QStringLiteral("/store/apps/details"));
        query.addQueryItem(QStringLiteral("id"), BuildConfig::value(QStringLiteral("STORE_APP_ID")));
    } else {
        page = QUrl(BuildConfig::value(QStringLiteral("STORE_PAGE_IOS"))
                    + QStringLiteral("/WebObjects/MZStore.woa/wa/viewContentsUserReviews"));
        // QUrlQuery leaves a plus sign as it stands, so the address carries Purple+Software
        // literally.
        query.addQueryItem(QStringLiteral("type"), QStringLiteral("Purple+Software"));
        query.addQueryItem(QStringLiteral("id"), BuildConfig::value(QStringLiteral("STORE_NUMERIC_ID")));
    }
    page.setQuery(query);
    return page;
}

ScreenData MenuView::fromMenu()
{
    return std::make_shared<ScreenOrigin>(ScreenOrigin::Menu);
}
