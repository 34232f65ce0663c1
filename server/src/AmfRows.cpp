/*
 * Turns query results into AMF values: list calls row for each result row, and row calls value for
 * each cell.
 */
#include "AmfRows.h"

#include "platform/remoting/AmfObject.h"

AmfValue AmfRows::value(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return nullptr;
    // Sent as text, an id keeps all its digits: a double is exact only up to 2^53.
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return AmfValue::number(v.toDouble());
    default:
        return v.toString();
    }
}

AmfValue AmfRows::row(const ServerDatabase::Result &result, int index)
{
    auto object = std::make_shared<AmfObject>();
    // Neither the index nor the cell count is checked: the row must exist and hold a cell for each
    // column.
    const QVariantList &r = result.rows[index];
    for (int c = 0; c < result.columns.size(); ++c)
        object->members.append({result.columns[c], value(r[c])});
    return object;
}

AmfValue AmfRows::list(const ServerDatabase::Result &result)
{
    QList<AmfValue> rows;
    rows.reserve(result.rows.size());
    for (int i = 0; i < result.rows.size(); ++i)
        rows.append(row(result, i));
    return AmfValue::list(rows);
}
