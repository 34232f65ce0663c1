#pragma once

#include <QString>
#include <functional>

// What the database reads of the user's settings. The settings store sits
// above the database (it is stored in it), so it hands these readers in when
// it is made; until then the settings' defaults hold, as they do in a
// settings store not yet loaded.
class StorageSettings
{
public:
    // The settings store's own default (utility/SettingFields.h).
    static constexpr double defaultCacheMb = 32;

    struct Readers {
        std::function<double()> mbCache;
        std::function<QString()> pathOfflineMap;
    };

    static void install(Readers readers);
    // The cache limit in MB; one that is no number means no trim.
    static double mbCache();
    // The folder of the offline store; empty for app storage.
    static QString pathOfflineMap();

private:
    static Readers &readers();
};
