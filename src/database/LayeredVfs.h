#pragma once

struct sqlite3_vfs;
struct sqlite3_file;

// A file system layer of our own over the engine's default one: the
// default's operations, with an opening of its own and room for `fileBytes`
// of its own in each open file. The default stays in `pAppData`.
class LayeredVfs
{
public:
    using Open = int (*)(sqlite3_vfs *self, const char *path, sqlite3_file *f, int flags, int *outFlags);
    static void registerOver(sqlite3_vfs &vfs, const char *name, int fileBytes, Open open);
};
