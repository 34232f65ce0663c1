/*
 * Feeds the base gallery from the group's picture service, either whole or by search text, with
 * the group's id in both requests. Opening a row stores its id in the shared context and passes
 * that on.
 */
#include "views/GroupImageView.h"

#include "services/GroupImage/GroupImage.h"
#include "utility/LocaleManager.h"

GroupImageView::GroupImageView(QObject *parent)
    : ImageView(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEVIEW_IMAGE))
    , m_groupImage(new GroupImage(this))
{
}

// Without a group there is nothing to list: no call starts.
std::shared_ptr<AsyncToken> GroupImageView::fetchAll()
{
    const GroupContextPtr group = context();
    return group ? m_groupImage->loadALL(group->IDGROUPNumber()) : nullptr;
}

std::shared_ptr<AsyncToken> GroupImageView::fetchSearch(const QString &text)
{
    const GroupContextPtr group = context();
    // The null token stands for "no call", as in fetchAll().
    return group ? m_groupImage->loadSearchImage(text, group->IDGROUPNumber()) : nullptr;
}

void GroupImageView::openDetail(const ServerRecordPtr &row)
{
    const GroupContextPtr group = context();
    if (!group)
        return;
    // Set before the push, because the detail reads SELECTIMAGE from this same object to know
    // which picture to fetch.
    group->setSELECTIMAGE(row->value(QStringLiteral("IDIMAGE")));
    push(QStringLiteral("GroupImageDetailView"), group);
}

void GroupImageView::openUpload()
{
    push(QStringLiteral("GroupImageLoadView"), data());
}

void GroupImageView::backButton()
{
    guard("backButton", [this] { push(QStringLiteral("GroupBordView"), data()); });
}
