/*
 * Maps a row's fields to model roles: RecordRole is the row object itself and RecordRole + 1 + i
 * is m_fields[i]. The methods data, roleNames and watch share that offset, so it has to change in
 * all three together.
 */
#include "services/records/ServerRecordList.h"

#include <QQmlEngine>

ServerRecordList::ServerRecordList(const QStringList &shownFields, QObject *parent)
    : RecordList(parent)
    , m_fields(shownFields)
{
    // A list hung on a row lives as long as the row holds it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

QVariant ServerRecordList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const ServerRecord &row = *at(index.row());
    if (role == RecordRole)
        return QVariant::fromValue(static_cast<QObject *>(at(index.row()).get()));
    // With two shown fields, RecordRole + 2 gives index 1, the second field. A role below
    // RecordRole gives a negative index and so an empty variant.
    const int field = role - RecordRole - 1;
    if (field < 0 || field >= m_fields.size())
        return {};
    // Objects are looked up first because value() is undefined for a field that holds one.
    if (const std::shared_ptr<QObject> object = row.object(m_fields[field]))
        return QVariant::fromValue(object.get());
    return row.value(m_fields[field]).toVariant();
}

QHash<int, QByteArray> ServerRecordList::roleNames() const
{
    QHash<int, QByteArray> names{{RecordRole, "record"}};
    for (int i = 0; i < m_fields.size(); ++i)
        names.insert(RecordRole + 1 + i, m_fields[i].toUtf8());
    return names;
}

void ServerRecordList::watch(ServerRecord *row)
{
    connect(row, &ServerRecord::fieldChanged, this, [this, row](const QString &field) {
        // A field without a role is not announced, since no view can show it by role.
        const int i = int(m_fields.indexOf(field));
        if (i >= 0)
            recordChanged(row, {RecordRole + 1 + i});
    });
}

void ServerRecordList::unwatch(ServerRecord *row)
{
    // This also drops the lambda made in watch, because this list is its context object.
    disconnect(row, nullptr, this, nullptr);
}
