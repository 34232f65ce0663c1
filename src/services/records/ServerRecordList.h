#pragma once

#include <QStringList>

#include "module/RecordList.h"
#include "services/records/ServerRecord.h"

// An observable list of server rows for the list views. Its roles are the
// fields its rows show, named as the fields, and "record", the row itself;
// a row's field change reaches the views bound to it. Rows come from
// AnswerReader::records.
class ServerRecordList : public RecordList<ServerRecord>
{
    Q_OBJECT

public:
    static constexpr int RecordRole = Qt::UserRole + 1; // the fields follow it

    explicit ServerRecordList(const QStringList &shownFields = {}, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    void watch(ServerRecord *row) override;
    void unwatch(ServerRecord *row) override;

private:
    QStringList m_fields;
};
