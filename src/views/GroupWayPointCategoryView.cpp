/*
 * Loads a group's waypoint categories each time the screen is shown and passes the user's choice
 * on through the shared group context. A tap writes the category id into the context before
 * GroupWayPointView opens; the console route puts the loaded list there for
 * GroupWayPointCategoryCreateView. Without a context nothing is loaded and the console is hidden.
 */
#include "views/GroupWayPointCategoryView.h"

#include "services/AnswerReader.h"
#include "services/records/CategoryRecord.h"
#include "utility/LocaleManager.h"

namespace {
const QString kLoad = QStringLiteral("loadALL");
}

GroupWayPointCategoryView::GroupWayPointCategoryView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::GROUPWPCATEGORY_TITLE))
{
}

void GroupWayPointCategoryView::shown()
{
    guard("shown", [this] {
        const GroupContextPtr group = context();
        // Worked out before the check for a missing group, so a console shown earlier disappears
        // when there is no context.
        const bool admin = group && group->isAdmin();
        if (admin != m_consoleVisible) {
            m_consoleVisible = admin;
            emit consoleVisibleChanged();
        }
        if (!group)
            return;
        const AmfValue id = AnswerReader::asNumber(group->IDGROUP());
        // The previous rows stay on screen while the load runs, and also after a fault, since only
        // an answer replaces them.
        m_calls.start(
            kLoad, [this, id] { return m_proxy.loadALL(id); }, [this](const AmfValue &answer) { loaded(answer); },
            [this](const AmfFault &) {
                const LocaleManager &texts = LocaleManager::getInstance();
                m_panel.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP),
                             texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
            });
    });
}

void GroupWayPointCategoryView::loaded(const AmfValue &answer)
{
    m_list = CategoryRecord::listOf(answer);
    emit categoryListChanged();
}

void GroupWayPointCategoryView::itemClick(QObject *record)
{
    guard("itemClick", [this, record] {
        const GroupContextPtr group = context();
        // Only a record of the current list counts; one from a list replaced by a newer answer is
        // not found, and the tap is ignored.
        const int at = m_list && record ? m_list->indexOf(qobject_cast<const ServerRecord *>(record)) : -1;
        if (!group || at < 0)
            return;
        // The id must be in the context before the push, because the next screen receives this
        // same object.
        group->setIDCATEGORY(m_list->at(at)->value(QStringLiteral("IDCATEGORY")));
        push(QStringLiteral("GroupWayPointView"), group);
    });
}

void GroupWayPointCategoryView::consoleCategory()
{
    guard("consoleCategory", [this] {
        const GroupContextPtr group = context();
        if (!group)
            return;
        // The list may still be null or empty here; the console screen then loads the categories
        // itself.
        group->setLISTCATEGORY(m_list);
        push(QStringLiteral("GroupWayPointCategoryCreateView"), group);
    });
}

void GroupWayPointCategoryView::backButton()
{
    guard("backButton", [this] { push(QStringLiteral("GroupBordView"), data()); });
}
