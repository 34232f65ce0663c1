/*
 * Aborts a reply once the bytes received or the announced total exceed the bound.
 */
#include "platform/webmap/ReplySizeLimit.h"

#include <QNetworkReply>

namespace {
const char *const Exceeded = "replySizeExceeded";
}

void ReplySizeLimit::apply(QNetworkReply *reply, qint64 maxBytes)
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        if (received <= maxBytes && total <= maxBytes)
            return;
        // Marked before abort(), which emits finished() at once, so handlers already see it.
        reply->setProperty(Exceeded, true);
        reply->abort();
    });
}

bool ReplySizeLimit::exceeded(const QNetworkReply *reply)
{
    return reply->property(Exceeded).toBool();
}
