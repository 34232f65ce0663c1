#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <memory>
#include <utility>

// An observable list of identity records for the list views: every addition,
// removal and replacement of the whole list reaches the views bound to it.
// The records are shared, so one record may sit in several lists at once.
// Filling, emptying and a change of every record cost time linear in the
// list's length.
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
            if (m_items[i]->name() == name)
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
        enter(record.get());
        m_items.insert(i, std::move(record));
        m_rows.clear();
        endInsertRows();
    }

    void replace(int i, Ptr record)
    {
        enter(record.get());
        Ptr old = std::exchange(m_items[i], record);
        leave(old.get());
        m_rows.clear();
        emit dataChanged(index(i), index(i));
    }

    void removeAt(int i)
    {
        beginRemoveRows({}, i, i);
        Ptr old = m_items.takeAt(i);
        m_rows.clear();
        leave(old.get());
        endRemoveRows();
    }

    // Puts a new set of entries in place of the whole list.
    void setItems(QList<Ptr> items)
    {
        beginResetModel();
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            unwatch(it.key());
        m_entries.clear();
        m_rows.clear();
        m_items = std::move(items);
        for (const Ptr &record : m_items)
            enter(record.get());
        endResetModel();
    }

    void clear() { setItems({}); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : size(); }

protected:
    // Hooks for records with observable fields of their own: called once
    // when a record enters the list and once when its last entry leaves.
    virtual void watch(Record *) {}
    virtual void unwatch(Record *) {}

    // Rows of a record whose field changed, for dataChanged. The rows are
    // looked up in an index made once after each change of the entries, so
    // a screen that sets a field on every record stays linear.
    void recordChanged(const Record *record, const QList<int> &roles)
    {
        if (m_rows.isEmpty())
            for (int i = 0; i < size(); ++i)
                m_rows.insert(m_items[i].get(), i);

        const auto [first, last] = m_rows.equal_range(record);
        for (auto it = first; it != last; ++it)
            emit dataChanged(index(it.value()), index(it.value()), roles);
    }

private:
    // Watches a record when its first entry comes, unwatches it when its
    // last entry goes.
    void enter(Record *record)
    {
        if (m_entries[record]++ == 0)
            watch(record);
    }

    void leave(Record *record)
    {
        auto it = m_entries.find(record);
        if (it == m_entries.end() || --it.value() > 0)
            return;
        m_entries.erase(it);
        unwatch(record);
    }

    QList<Ptr> m_items;
    QHash<Record *, int> m_entries; // entries per record
    QMultiHash<const Record *, int> m_rows; // rows per record; empty until needed
};
