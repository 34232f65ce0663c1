/*
 * Registers a copy of SQLite's default VFS under another name, with its own xOpen.
 */
#include "database/LayeredVfs.h"

#include <sqlite3.h>

void LayeredVfs::registerOver(sqlite3_vfs &vfs, const char *name, int fileBytes, Open open)
{
    sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.pNext = nullptr;
    vfs.zName = name;
    vfs.pAppData = real;
    vfs.szOsFile = fileBytes + real->szOsFile;
    vfs.xOpen = open;
    // Zero leaves the default VFS as the default.
    sqlite3_vfs_register(&vfs, 0);
}
