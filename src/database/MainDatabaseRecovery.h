#pragma once

#include <QByteArray>
#include <QString>

// Keeps a main database file that opens but cannot be read from being taken
// for a fresh install. Before the file's first connection of the run, its
// schema and every stored document are read; when that fails the file is
// renamed aside (never deleted), what still reads (the documents first,
// then the tile rows) is copied into a new file that takes its place, and
// the user is told once.
class MainDatabaseRecovery
{
public:
    enum class Outcome { Missing, Sound, Recovered, KeptAside, Failed };

    // The path of "repos.txt" in app storage, checked at the first call of
    // the process.
    static QString checkedPath();

    // The check and the recovery of one file; Failed when the damaged file
    // cannot be moved aside (it then stays as it is).
    static Outcome check(const QString &path, const QByteArray &rawKeyHex);

    // The rows that still read, copied into a new file at `to`; false when
    // not even the schema reads, so there is nothing to copy.
    static bool copyReadable(const QString &from, const QString &to, const QByteArray &rawKeyHex);

    // Suffix of the damaged file kept beside the new one.
    static inline const QString asideSuffix = QStringLiteral(".damaged-");
};
