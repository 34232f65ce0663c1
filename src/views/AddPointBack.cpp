#include "views/AddPointBack.h"

#include <QVariant>

#include "services/records/ServerRecord.h"

QString AddPointBack::tag(const QObject *data)
{
    if (!data)
        return {};
    // A server row keeps its fields in the map, not as properties.
    if (const auto *row = qobject_cast<const ServerRecord *>(data))
        return row->view();
    return data->property("view").toString();
}

void AddPointBack::setTag(QObject *data, const QString &tag)
{
    if (auto *row = qobject_cast<ServerRecord *>(data))
        row->setView(tag);
    else if (data)
        data->setProperty("view", tag);
}

void AddPointBack::go(Screen &from)
{
    const ScreenData &data = from.data();
    const QString t = tag(data.get());
    if (t == groupNavigate) {
        setTag(data.get(), group);
        from.push(navigate, data);
    } else if (t == navigate) {
        from.push(navigate, data);
    } else if (t == wayPoints) {
        from.push(wayPoints, data);
    } else {
        from.push(menu);
    }
}
