/*
 * Carries one upkeep turn through its states, a short piece of work per resize() call. An early
 * exit or an exception leaves the state at Done, from which no call leads back.
 */
#include "database/CacheCheck.h"

#include <QFileInfo>
#include <exception>

#include "database/DaoUtils.h"
#include "database/DatabaseFiles.h"
#include "database/SQLMaps.h"
#include "database/StorageSettings.h"
#include "platform/device/StoragePaths.h"

CacheCheck::CacheCheck() = default;
CacheCheck::~CacheCheck() = default;

bool CacheCheck::resize()
{
    try {
        switch (m_state) {
        case State::Unchecked: {
            // Set before the work, so both early returns below already leave the turn finished.
            m_state = State::Done;
            const QFileInfo file(StoragePaths::appStorageFile(DatabaseFiles::main));
            if (!file.exists())
                return false;
            // A cache setting that is no number compares false: no trim.
            if (!(double(file.size()) > DaoUtils::limitBytes(StorageSettings::mbCache())))
                return false;
            m_state = State::Opening;
            return true;
        }
        case State::Opening:
            m_state = State::Done;
            SQLMaps::cacheStore(m_opened++);
            // The trim is requested only once the last store has been opened; until then m_trim is
            // null and the state goes back to Opening.
            if (m_opened == SQLMaps::cacheStoreCount)
                m_trim = SQLMaps::getInstance().beginTrim();
            m_state = m_trim ? State::Trimming : State::Opening;
            return true;
        case State::Trimming:
            if (m_trim->step())
                return true;
            m_state = State::Done;
            m_trim.reset();
            return false;
        case State::Done:
            return false;
        }
    } catch (const std::exception &e) {
        qWarning("Cache upkeep check failed: %s", e.what());
    } catch (...) {
        qWarning("Cache upkeep check failed");
    }
    // Both handlers arrive here: the failed turn ends and its trim is dropped.
    m_state = State::Done;
    m_trim.reset();
    return false;
}
