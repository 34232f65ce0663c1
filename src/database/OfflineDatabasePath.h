#pragma once

#include <QString>

// Where "repos2.txt" lies: app storage while the setting pathOfflineMap is
// empty, else in that folder, resolved against the documents folder (so an
// absolute folder is used as it stands). Only a relative folder is made
// when missing.
class OfflineDatabasePath
{
public:
    static QString current();
};
