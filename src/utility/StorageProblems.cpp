/*
 * Announces each kind of storage problem once, as a message key, and keeps the keys in the order
 * they were first reported.
 */
#include "utility/StorageProblems.h"

#include "utility/LocaleManager.h"

StorageProblems::StorageProblems() = default;

const char *StorageProblems::messageKey(Kind kind)
{
    switch (kind) {
    case Kind::SaveFailed:
        return LocaleManager::STORAGE_SAVE_FAILED;
    case Kind::MainFileRecovered:
        return LocaleManager::STORAGE_RECOVERED;
    case Kind::MainFileUnreadable:
        return LocaleManager::STORAGE_UNREADABLE;
    case Kind::DocumentKeptAside:
        return LocaleManager::STORAGE_DOCUMENT_ASIDE;
    }
    return LocaleManager::STORAGE_SAVE_FAILED;
}

void StorageProblems::report(Kind kind)
{
    if (m_kinds.contains(kind))
        return;
    // Noted before the signal goes out, so a listener that reports the same kind again is turned
    // back above.
    m_kinds.insert(kind);
    const QString key = QString::fromLatin1(messageKey(kind));
    m_reported.append(key);
    emit problem(key);
}
