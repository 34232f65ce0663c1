#pragma once

#include <QString>

#include "CallArguments.h"
#include "platform/remoting/AmfValue.h"

class ServiceContext;

// The pictures of the public gallery (group 0) and of the groups: the one
// place that stores, lists and deletes them for both services.
class PictureStore
{
public:
    explicit PictureStore(ServiceContext &context)
        : m_ctx(context)
    {
    }

    // The ten arguments of a picture's save, from position 2 (thumbnail,
    // picture, state, city, nickname, description, height, width).
    bool save(qint64 user, qint64 group, const CallArguments &a);
    AmfValue list(qint64 group);
    AmfValue search(const QString &pattern, qint64 group);
    AmfValue detail(qint64 picture, qint64 caller);
    // The uploader may delete; in a group, its administrator too.
    bool remove(qint64 picture, qint64 caller);

private:
    ServiceContext &m_ctx;
};
