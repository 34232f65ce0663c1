/*
 * Adds the group's id to the picture upload and returns to the group's gallery afterwards with the
 * same context. The service is a child of the screen and is deleted with it.
 */
#include "views/GroupImageLoadView.h"

#include "services/GroupImage/GroupImage.h"

GroupImageLoadView::GroupImageLoadView(QObject *parent)
    : ImageLoadView(parent)
    , m_groupImage(new GroupImage(this))
{
}

// Without a group there is nowhere to send: no call starts and the picture stays chosen.
std::shared_ptr<AsyncToken> GroupImageLoadView::sendPicture(const QString &email, const QString &password,
                                                            const QString &thumbnail, const QString &picture,
                                                            int height, int width)
{
    const GroupContextPtr group = context();
    if (!group)
        return nullptr;
    // The form's own texts are read here, at sending, while the account and both images come from
    // the caller.
    return m_groupImage->save(email, password, thumbnail, picture, state(), city(), nick(), desc(), height, width,
                              group->IDGROUPNumber());
}

void GroupImageLoadView::back()
{
    push(QStringLiteral("GroupImageView"), data());
}
