#pragma once

#include <QString>

// The database files in the app's storage folder (the offline one may lie
// in a folder of the user's choice).
struct DatabaseFiles {
    static inline const QString main = QStringLiteral("repos.txt");
    static inline const QString offline = QStringLiteral("repos2.txt");
};
