/*
 * Serves the public gallery through the same PictureStore as the groups' pictures, with 0 in place
 * of a group's id. Each call makes its own store, so nothing is remembered between calls.
 */
#include "services/ImageSyncService.h"

#include "Limits.h"
#include "PictureStore.h"
#include "ServiceContext.h"

ImageSyncService::ImageSyncService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("ImageSync"), ctx)
{
    // The fixed 0 files the picture in the gallery, and no group's entry right is involved.
    add(QStringLiteral("save"),
        [this](const CallArguments &a) -> AmfValue { return PictureStore(m_ctx).save(caller(a), 0, a); });
    add(QStringLiteral("loadALL"), [this](const CallArguments &) -> AmfValue { return PictureStore(m_ctx).list(0); });
    add(QStringLiteral("loadSearchImage"), [this](const CallArguments &a) -> AmfValue {
        return PictureStore(m_ctx).search(containsPattern(a.text(0, Limits::kSearch)), 0);
    });
    // The account follows the picture's id, hence positions 1 and 2.
    add(QStringLiteral("loadImage"),
        [this](const CallArguments &a) -> AmfValue { return PictureStore(m_ctx).detail(a.id(0), caller(a, 1, 2)); });
    add(QStringLiteral("deleteFileSync"),
        [this](const CallArguments &a) -> AmfValue { return PictureStore(m_ctx).remove(a.id(2), caller(a)); });
}
