#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "utility/Singleton.h"

// Tells the user of stored data that could not be read or written, once per
// run for each kind of problem, so a failing disk does not flood the screen.
class StorageProblems : public QObject, public Singleton<StorageProblems>
{
    Q_OBJECT

public:
    enum class Kind { SaveFailed, MainFileRecovered, MainFileUnreadable, DocumentKeptAside };

    StorageProblems();

    // Emits problem() the first time a kind is reported in this run.
    void report(Kind kind);
    // The text keys reported so far in this run, in order.
    QStringList reported() const { return m_reported; }

    static const char *messageKey(Kind kind);

signals:
    // A text key of the locale bundles.
    void problem(const QString &messageKey);

private:
    QSet<Kind> m_kinds;
    QStringList m_reported;
};
