/*
 * Implements the hooks of ImageDetailView with the group's picture service and hands the service's
 * tokens back to the base class. The three onward screens get the same screen data, so the group
 * and its selected picture stay known there.
 */
#include "views/GroupImageDetailView.h"

#include "services/GroupImage/GroupImage.h"

GroupImageDetailView::GroupImageDetailView(QObject *parent)
    : ImageDetailView(parent)
    , m_groupImage(new GroupImage(this))
{
}

std::shared_ptr<AsyncToken> GroupImageDetailView::fetchDetail(const AmfValue &id, const QString &email,
                                                              const QString &password)
{
    // The id comes first here but last in deleteFileSync() below.
    return m_groupImage->loadImage(id, email, password);
}

std::shared_ptr<AsyncToken> GroupImageDetailView::deletePicture(const QString &email, const QString &password,
                                                                const AmfValue &id)
{
    return m_groupImage->deleteFileSync(email, password, id);
}

AmfValue GroupImageDetailView::pictureId() const
{
    const GroupContextPtr group = context();
    // Without a group the id is a default AmfValue.
    return group ? group->SELECTIMAGE() : AmfValue();
}

bool GroupImageDetailView::mayDelete(const ImageRecord &detail) const
{
    const GroupContextPtr group = context();
    // Without a group the answer is no; otherwise the context applies the role rule to this
    // picture.
    return group && group->mayDeletePicture(detail);
}

void GroupImageDetailView::openFull()
{
    push(QStringLiteral("GroupImageFullView"), data());
}

void GroupImageDetailView::openUpload()
{
    push(QStringLiteral("GroupImageLoadView"), data());
}

void GroupImageDetailView::openList()
{
    push(QStringLiteral("GroupImageView"), data());
}
