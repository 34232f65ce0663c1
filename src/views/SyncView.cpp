/*
 * Lists the sets stored for the account and uploads the local waypoints or routes as new ones.
 * Showing the screen and searching both end in listAnswer, which puts two upload rows ahead of the
 * server's sets. A tap goes through itemClick, either to an upload or to SyncWpView with the
 * tapped row. An upload passes mayUpload, takes the document from its store, empties and reloads
 * that store, sends the document and lists the sets again once the server accepts it. The upload
 * rows' descriptions double as the keys of their calls in m_calls.
 */
#include "views/SyncView.h"

#include "services/AnswerReader.h"
#include "services/records/SyncSetRecord.h"
#include "utility/LocaleManager.h"
#include "utility/NewRecordName.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"

namespace {
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// Uses the record type and field of a server set, so the upload rows can share one list with the
// sets.
ServerRecordPtr pseudoRow(const QString &description)
{
    auto row = std::make_shared<SyncSetRecord>();
    row->setValue(QStringLiteral("CDESCRIZIONE"), description);
    return row;
}
}

SyncView::SyncView(QObject *parent)
    : Screen(parent)
    , m_sync(this)
    , m_calls(this)
    , m_list({QStringLiteral("CDESCRIZIONE"), QStringLiteral("DINSERT")})
{
}

void SyncView::setSrcTxt(const QString &text)
{
    // Setting an equal text emits nothing, which also keeps a two-way binding from looping.
    if (text == m_srcTxt)
        return;
    m_srcTxt = text;
    emit srcTxtChanged();
}

void SyncView::shown()
{
    loadAll(listKey);
}

void SyncView::loadAll(const QString &key)
{
    const Profile &account = services().store<ProfileOBJ>().profile();
    // Copied here and captured by value, so the call does not depend on the profile staying
    // unchanged.
    const QString email = account.email(), password = account.password();
    m_calls.start(
        key, [=, this] { return m_sync.loadALL(email, password); }, [this](const AmfValue &a) { listAnswer(a); },
        [this](const AmfFault &) { listFault(); });
}

void SyncView::search()
{
    guard("search", [this] {
        const Profile &account = services().store<ProfileOBJ>().profile();
        // The typed text is fixed along with the account; later typing does not alter a search
        // already started.
        const QString email = account.email(), password = account.password(), typed = m_srcTxt;
        m_calls.start(
            searchKey, [=, this] { return m_sync.loadSearch(email, password, typed); },
            [this](const AmfValue &a) { listAnswer(a); }, [this](const AmfFault &) { listFault(); });
    });
}

void SyncView::listAnswer(const AmfValue &answer)
{
    // An answer that is not rows counts as a fault and leaves the rows already shown in place.
    if (!AnswerReader::isRows(answer)) {
        listFault();
        return;
    }
    // Three sets from the server give five rows, with the sets at indexes 2 to 4; an answer
    // without sets still gives the two upload rows.
    QList<ServerRecordPtr> rows{pseudoRow(addSync), pseudoRow(addSyncRoute)};
    for (const auto &set : AnswerReader::records<SyncSetRecord>(answer))
        rows.append(set);
    m_list.setItems(rows);
}

void SyncView::listFault()
{
    m_alert.show(text(LocaleManager::SYNCVIEW_SYNC), text(LocaleManager::SYNCVIEW_LATER));
}

void SyncView::itemClick(QObject *record)
{
    guard("itemClick", [&] {
        const int at = m_list.indexOf(qobject_cast<ServerRecord *>(record));
        if (at < 0)
            return;
        // The list's shared pointer goes on as the next screen's data, so the row outlives this
        // screen and its list.
        const ServerRecordPtr row = m_list.at(at);
        // Told apart by the description alone, as the row draws it.
        const QString description = row->text(QStringLiteral("CDESCRIZIONE"));
        if (description == addSync)
            uploadWaypoints();
        else if (description == addSyncRoute)
            uploadRoutes();
        else
            push(QStringLiteral("SyncWpView"), row);
    });
}

bool SyncView::mayUpload()
{
    const QString title = text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT);
    // The account is checked before the login, so a user with neither sees only the account
    // message.
    if (services().store<ProfileOBJ>().profile().email().isEmpty()) {
        m_alert.show(title, text(LocaleManager::SYNCVIEW_ACCOUNT));
        return false;
    }
    if (!services().store<SettingObj>().login()) {
        m_alert.show(title, text(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
        return false;
    }
    return true;
}

QString SyncView::uploadLabel(const QString &caption)
{
    return caption + NewRecordName::number(NewRecordName::drawValue());
}

void SyncView::uploadWaypoints()
{
    // The key stays pending through the upload and the refresh after it, so a second tap in that
    // time neither sends nor shows an alert.
    if (m_calls.pending(addSync) || !mayUpload())
        return;
    WayPointsOBJ &store = services().store<WayPointsOBJ>();
    // A list never read would upload, and store, an empty set in place of the stored points.
    if (store.waypoints.isEmpty())
        store.load();
    // Document and count have to be taken before the store is emptied, or they would no longer
    // describe the same points.
    const QString document = store.getXMLSYNC();
    const int count = store.waypoints.size();
    // Read back from what was written: every point in memory is synced now.
    store.removeWayPointAll();
    store.load();
    // SyncWpView::count() recognises a waypoint set by this caption, so the two have to change
    // together.
    send(addSync, document, uploadLabel(QStringLiteral("SYNC ")), count);
}

void SyncView::uploadRoutes()
{
    if (m_calls.pending(addSyncRoute) || !mayUpload())
        return;
    RoutePointsOBJ &store = services().store<RoutePointsOBJ>();
    // The order is that of uploadWaypoints: document and count first, then clearing and reloading,
    // then sending.
    const QString document = store.getXMLSYNC();
    const int count = store.route.size();
    store.removeRoutePointAll();
    store.load();
    send(addSyncRoute, document, uploadLabel(QStringLiteral("SYNC ROUTE ")), count);
}

void SyncView::send(const QString &key, const QString &document, const QString &label, int count)
{
    const Profile &account = services().store<ProfileOBJ>().profile();
    const QString email = account.email(), password = account.password();
    // Used for both a fault and an answer whose flag is false. It outlives this method inside the
    // handlers, so it must not capture locals by reference.
    const auto refused = [this] {
        m_alert.show(text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT), text(LocaleManager::SYNCVIEW_NEEDPOINTS));
    };
    m_calls.start(
        key, [=, this] { return m_sync.save(email, password, document, label, count); },
        [this, key, refused](const AmfValue &answer) {
            if (!AnswerReader::flag(answer)) {
                refused();
                return;
            }
            m_alert.show(text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT), text(LocaleManager::SYNCVIEW_SAVE));
            // Under the row's own key, so it stays disabled until the new set is listed.
            loadAll(key);
        },
        [refused](const AmfFault &) { refused(); });
}

void SyncView::backButton()
{
    // Names its target instead of popping the stack, so it leads to the menu whichever screen
    // opened this one.
    push(QStringLiteral("MenuView"));
}
