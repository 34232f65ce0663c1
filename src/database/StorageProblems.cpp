#include "database/StorageProblems.h"

StorageProblems::StorageProblems() = default;

// Keys of the locale bundles (LocaleManager), whose catalogue test checks
// that each has its texts.
const char *StorageProblems::messageKey(Kind kind)
{
    switch (kind) {
    case Kind::SaveFailed:
        return "STORAGE_SAVE_FAILED";
    case Kind::MainFileRecovered:
        return "STORAGE_RECOVERED";
    case Kind::MainFileUnreadable:
        return "STORAGE_UNREADABLE";
    case Kind::DocumentKeptAside:
        return "STORAGE_DOCUMENT_ASIDE";
    }
    return "STORAGE_SAVE_FAILED";
}

void StorageProblems::report(Kind kind)
{
    if (m_kinds.contains(kind))
        return;
    m_kinds.insert(kind);
    const QString key = QString::fromLatin1(messageKey(kind));
    m_reported.append(key);
    emit problem(key);
}
