/*
 * Shows one stored set and either loads it into the local lists or deletes it on the server. The
 * texts for the layout come from the row given as screen data, and are empty when there is none.
 * Both buttons go through callWithSet, which sends the account and the set's id. A downloaded
 * document passes from loaded to kindOf, whose result picks the store to replace and save. A fault
 * or an unreadable document shows the alert and keeps this screen.
 */
#include "views/SyncWpView.h"

#include <cmath>

#include "services/AnswerReader.h"
#include "utility/LocaleManager.h"
#include "utility/MalformedDocument.h"
#include "utility/NumberText.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "utility/XMLSaveAbstract.h"
#include "views/AppServices.h"
#include "views/itemRender/SyncRenderer.h"

namespace {
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}
}

SyncWpView::SyncWpView(QObject *parent)
    : Screen(parent)
    , m_sync(this)
    , m_calls(this)
{
}

QString SyncWpView::descrizione() const
{
    const ServerRecordPtr row = set();
    return row ? row->text(QStringLiteral("CDESCRIZIONE")) : QString();
}

QString SyncWpView::dins() const
{
    const ServerRecordPtr row = set();
    return row ? SyncRenderer::storedAt(row->value(QStringLiteral("DINSERT"))) : QString();
}

QString SyncWpView::count() const
{
    const ServerRecordPtr row = set();
    // The longer prefix needs its own test, because a label starting with "SYNC ROUTE " also
    // starts with "SYNC ".
    if (!row || !row->text(QStringLiteral("CDESCRIZIONE")).startsWith(QLatin1String("SYNC "))
        || row->text(QStringLiteral("CDESCRIZIONE")).startsWith(QLatin1String("SYNC ROUTE ")))
        return QString();
    const double entries = NumberText::fromText(row->text(QStringLiteral("NCOUNT")));
    // An NCOUNT of 6 stands for 5 points and 1 for none; a value below 1 or not finite gives the
    // empty text, so no negative count is shown.
    return std::isfinite(entries) && entries >= 1 ? NumberText::toText(entries - 1) : QString();
}

AmfValue SyncWpView::idSync() const
{
    const ServerRecordPtr row = set();
    return row ? row->value(QStringLiteral("IDSYNC")) : AmfValue();
}

void SyncWpView::backButton()
{
    push(QStringLiteral("SyncView"));
}

void SyncWpView::loadButton()
{
    guard("loadButton", [this] {
        callWithSet(loadKey, &WayPointSync::FileSync, [this](const AmfValue &answer) { loaded(answer); });
    });
}

// Taking the operation as a member pointer lets loading and deleting share the account, the id and
// the fault message; they differ in key, method and result handler.
void SyncWpView::callWithSet(const QString &key, Operation operation, RemoteCalls::ResultHandler onResult)
{
    const Profile &account = services().store<ProfileOBJ>().profile();
    const QString email = account.email(), password = account.password();
    const AmfValue id = idSync();
    m_calls.start(
        key, [=, this] { return (m_sync.*operation)(email, password, id); }, std::move(onResult),
        [this](const AmfFault &) { showFault(LocaleManager::GROUPCHATVIEW_CONNECTION); });
}

// Leaves the document in parsed, so the caller can hand it to a store without parsing the text
// again.
SyncWpView::SetKind SyncWpView::kindOf(const QString &text, pugi::xml_document &parsed)
{
    try {
        XMLSaveAbstract::parseDocument(text, parsed);
    } catch (const MalformedDocument &) {
        return SetKind::Unreadable;
    }
    // Parsing can succeed without finding a root element. Such a document is rejected here, before
    // the waypoint test, which accepts a root with no points.
    if (!parsed.document_element())
        return SetKind::Unreadable;
    // An upload of no points is a bare root: a waypoint set, never taken
    // for a set of no routes.
    if (XMLSaveAbstract::Shape{"waypoint"}.fits(parsed))
        return SetKind::Waypoints;
    if (XMLSaveAbstract::Shape{"source"}.fits(parsed))
        return SetKind::Routes;
    return SetKind::Unreadable;
}

void SyncWpView::loaded(const AmfValue &answer)
{
    pugi::xml_document document;
    // A text or an XML value; any other answer reads as the empty text.
    const SetKind kind = kindOf(answer.toString(), document);
    switch (kind) {
    case SetKind::Unreadable:
        // Neither list is touched by a set that cannot be one of them.
        showFault(LocaleManager::SYNCVIEW_LATER);
        return;
    case SetKind::Waypoints: {
        WayPointsOBJ &store = services().store<WayPointsOBJ>();
        // saveSync takes no document, so setXml has to put the new one into the store first.
        store.setXml(document);
        store.saveSync();
        break;
    }
    case SetKind::Routes: {
        RoutePointsOBJ &store = services().store<RoutePointsOBJ>();
        store.setXml(document);
        store.saveSync();
        break;
    }
    }
    // Fits both kinds, as that screen lists waypoints and routes together.
    push(QStringLiteral("WayPointsView"));
}

void SyncWpView::deleteButton()
{
    // The list is asked for once the server has answered, so it no longer
    // shows the set, and the call does not go with this screen unsent.
    guard("deleteButton", [this] {
        callWithSet(deleteKey, &WayPointSync::deleteFileSync,
                    [this](const AmfValue &) { push(QStringLiteral("SyncView")); });
    });
}

// Takes a LocaleManager key, not a finished text; the translation happens here.
void SyncWpView::showFault(const char *messageKey)
{
    m_alert.show(text(LocaleManager::SYNCVIEW_SYNC), text(messageKey));
}
