/*
 * Offers each row's object to QML under the single role "record".
 */
#include "views/itemRender/PointItemList.h"

QVariant PointItemList::data(const QModelIndex &index, int role) const
{
    // A row past the end or another role gives an invalid QVariant.
    if (!index.isValid() || index.row() >= size() || role != RecordRole)
        return {};
    return QVariant::fromValue(at(index.row()).get());
}

QHash<int, QByteArray> PointItemList::roleNames() const
{
    return {{RecordRole, "record"}};
}
