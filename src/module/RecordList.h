#pragma once

#include <QAbstractListModel>
#include <QList>
#include <algorithm>
#include <utility>
#include <memory>

// An observable list of identity records for the list views: every addition,
// removal and replacement of the whole list reaches the views bound to it.
// The records are shared, so one record may sit in several lists at once.
template <class Record>
class RecordList : public QAbstractListModel
{
public:
    using Ptr = std::shared_ptr<Record>;

    explicit RecordList(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const Ptr &at(int i) const { return m_items.at(i); }
    const QList<Ptr> &items() const { return m_items; }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    // Index of this very record, or -1.
    int indexOf(const Record *record) const
    {
        for (int i = 0; i < size(); ++i)
            if (m_items[i].get() == record)
                return i;
        return -1;
    }

    // Index of the first entry with that name, or -1.
    int indexOfName(const QString &name) const
    {
        for (int i = 0; i < size(); ++i)
            if (m_items[i]->name == name)
                return i;
        return -1;
    }

    // The entry an edit acts on: the record itself when it is listed, so an
    // edit never hits another record of the same name; else the first entry
    // named as given.
    int indexOfRecordOrName(const Record *record, const QString &name) const
    {
        const int i = indexOf(record);
        return i >= 0 ? i : indexOfName(name);
    }

    void append(Ptr record) { insert(size(), std::move(record)); }

    void insert(int i, Ptr record)
    {
        beginInsertRows({}, i, i);
        if (indexOf(record.get()) < 0)
            watch(record.get());
        m_items.insert(i, std::move(record));
        endInsertRows();
    }

    void replace(int i, Ptr record)
    {
        Ptr old = std::exchange(m_items[i], record);
        if (indexOf(old.get()) < 0)
            unwatch(old.get());
        if (std::count(m_items.cbegin(), m_items.cend(), record) == 1)
            watch(record.get());
        emit dataChanged(index(i), index(i));
    }

    void removeAt(int i)
    {
        beginRemoveRows({}, i, i);
        Ptr old = m_items.takeAt(i);
        if (indexOf(old.get()) < 0)
            unwatch(old.get());
        endRemoveRows();
    }

    // Puts a new set of entries in place of the whole list.
    void setItems(QList<Ptr> items)
    {
        beginResetModel();
        for (int i = 0; i < size(); ++i)
            if (indexOf(m_items[i].get()) == i)
                unwatch(m_items[i].get());
        m_items = std::move(items);
        for (int i = 0; i < size(); ++i)
            if (indexOf(m_items[i].get()) == i) // once per record, however often listed
                watch(m_items[i].get());
        endResetModel();
    }

    void clear() { setItems({}); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : size(); }

protected:
    // Hooks for records with observable fields of their own: called once
    // when a record enters the list and once when its last entry leaves.
    virtual void watch(Record *) {}
    virtual void unwatch(Record *) {}

    // Row of a record whose field changed, for dataChanged.
    void recordChanged(const Record *record, const QList<int> &roles)
    {
        for (int i = 0; i < size(); ++i)
            if (m_items[i].get() == record)
                emit dataChanged(index(i), index(i), roles);
    }

private:
    QList<Ptr> m_items;
};
