#include "views/NavigateReturnTag.h"

#include <QHash>
#include <QPointer>

namespace {

struct Kept {
    // Null once the object is gone, so a new object at the same address finds nothing.
    QPointer<QObject> object;
    QString tag;
};

QHash<const QObject *, Kept> &kept()
{
    static QHash<const QObject *, Kept> tags;
    return tags;
}

void dropGone()
{
    for (auto it = kept().begin(); it != kept().end();)
        it = it->object ? std::next(it) : kept().erase(it);
}

}

void NavigateReturnTag::remember(QObject *data, const QString &tag)
{
    if (!data)
        return;
    dropGone();
    kept().insert(data, Kept{data, tag});
}

QString NavigateReturnTag::take(QObject *data)
{
    dropGone();
    if (!data)
        return {};
    return kept().take(data).tag;
}

void NavigateReturnTag::forget(QObject *data)
{
    take(data);
}
