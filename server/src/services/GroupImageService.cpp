/*
 * Answers the picture calls of a group by handing them to a PictureStore made afresh for each
 * call, so no state is kept here between calls. The same store serves the public gallery under
 * group 0, and the handlers for listing and searching keep that number from reaching it.
 */
#include "services/GroupImageService.h"

#include "Limits.h"
#include "PictureStore.h"
#include "ServiceContext.h"

GroupImageService::GroupImageService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("GroupImage"), ctx)
{
    add(QStringLiteral("save"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(10);
        const qint64 user = caller(a);
        if (!m_ctx.access.mayEnter(user, group))
            return false;
        return PictureStore(m_ctx).save(user, group, a);
    });
    add(QStringLiteral("loadALL"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(0);
        // A missing or zero group becomes -1, because 0 would select the public gallery: 7 stays
        // 7, 0 asks for -1.
        return PictureStore(m_ctx).list(group == 0 ? -1 : group);
    });
    add(QStringLiteral("loadSearchImage"), [this](const CallArguments &a) -> AmfValue {
        const QString pattern = containsPattern(a.text(0, Limits::kSearch));
        const qint64 group = a.id(1);
        return PictureStore(m_ctx).search(pattern, group == 0 ? -1 : group);
    });
    // The picture's id comes first in this call, so the caller's account is read from positions 1
    // and 2.
    add(QStringLiteral("loadImage"),
        [this](const CallArguments &a) -> AmfValue { return PictureStore(m_ctx).detail(a.id(0), caller(a, 1, 2)); });
    add(QStringLiteral("deleteFileSync"),
        [this](const CallArguments &a) -> AmfValue { return PictureStore(m_ctx).remove(a.id(2), caller(a)); });
}
