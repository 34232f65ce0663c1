/*
 * Registers an SQLite file layer that gathers adjoining writes in one buffer per open file and
 * hands the rest of the work to the real file. openFile links our record to the real one behind
 * it, writeFile fills the buffer, and the operations that depend on the file's content or length
 * flush it first. At most one unbroken run of bytes waits at a time, so writes reach the real file
 * in the order they were made.
 */
#include "database/WriteGathering.h"

#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

#include "database/LayeredVfs.h"

namespace {
const char *const name = "corvale-gathering";
sqlite3_vfs vfs;
sqlite3_io_methods methods;

struct File {
    // Must stay the first member, because the engine's sqlite3_file pointer is cast straight to
    // File.
    sqlite3_file base;
    sqlite3_file *real;
    // Null until the first small write allocates it; closeFile frees it.
    char *buffer;
    int length;
    // The file offset of the buffer's first byte, meaningful only while length is above 0.
    sqlite3_int64 start;
};

// The real file lives right behind ours, in the memory the engine gives.
constexpr int realOffset = (sizeof(File) + 7) & ~7;

File *of(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f);
}

int flush(File *f)
{
    if (f->length == 0)
        return SQLITE_OK;
    const int length = f->length;
    // Emptied before the write, so a failure is returned by this call alone and the same bytes are
    // not tried again.
    f->length = 0;
    return f->real->pMethods->xWrite(f->real, f->buffer, length, f->start);
}

int closeFile(sqlite3_file *sf)
{
    File *f = of(sf);
    const int flushed = flush(f);
    // The real file is closed even after a failed flush, whose error then takes precedence.
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    std::free(f->buffer);
    f->buffer = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int readFile(sqlite3_file *sf, void *to, int bytes, sqlite3_int64 at)
{
    File *f = of(sf);
    // The bytes asked for may still be in the buffer, so they must reach the file before the read.
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xRead(f->real, to, bytes, at);
}

int writeFile(sqlite3_file *sf, const void *from, int bytes, sqlite3_int64 at)
{
    File *f = of(sf);
    // With start 4096 and length 2048, only a write at 6144 joins the run; a gap or a rewrite of
    // an earlier page flushes first.
    const bool follows = f->length > 0 && at == f->start + f->length;
    if (follows && f->length + bytes <= WriteGathering::bufferBytes) {
        std::memcpy(f->buffer + f->length, from, size_t(bytes));
        f->length += bytes;
        return SQLITE_OK;
    }
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    // More than 32768 bytes go straight through, but only after the flush above, or older gathered
    // bytes could later land on top of newer ones.
    if (bytes > WriteGathering::bufferBytes / 2)
        return f->real->pMethods->xWrite(f->real, from, bytes, at);
    if (!f->buffer) {
        f->buffer = static_cast<char *>(std::malloc(WriteGathering::bufferBytes));
        // Without memory the write goes directly to the file, and the next small write tries the
        // allocation again.
        if (!f->buffer)
            return f->real->pMethods->xWrite(f->real, from, bytes, at);
    }
    std::memcpy(f->buffer, from, size_t(bytes));
    f->length = bytes;
    f->start = at;
    return SQLITE_OK;
}

int truncateFile(sqlite3_file *sf, sqlite3_int64 size)
{
    File *f = of(sf);
    // Bytes flushed after the cut could lengthen the file again.
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xTruncate(f->real, size);
}

int syncFile(sqlite3_file *sf, int flags)
{
    File *f = of(sf);
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xSync(f->real, flags);
}

int fileSize(sqlite3_file *sf, sqlite3_int64 *size)
{
    File *f = of(sf);
    // The real file's size lacks the gathered bytes until they are written.
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xFileSize(f->real, size);
}

int lockFile(sqlite3_file *sf, int level)
{
    return of(sf)->real->pMethods->xLock(of(sf)->real, level);
}

// Another connection reads the file only once this one has let go of it.
int unlockFile(sqlite3_file *sf, int level)
{
    File *f = of(sf);
    const int flushed = flush(f);
    // The lock is released even when the flush failed; the caller still gets the flush's error.
    const int rc = f->real->pMethods->xUnlock(f->real, level);
    return flushed != SQLITE_OK ? flushed : rc;
}

int checkReservedLock(sqlite3_file *sf, int *out)
{
    return of(sf)->real->pMethods->xCheckReservedLock(of(sf)->real, out);
}

int fileControl(sqlite3_file *sf, int op, void *arg)
{
    File *f = of(sf);
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

int sectorSize(sqlite3_file *sf)
{
    return of(sf)->real->pMethods->xSectorSize(of(sf)->real);
}

int deviceCharacteristics(sqlite3_file *sf)
{
    return of(sf)->real->pMethods->xDeviceCharacteristics(of(sf)->real);
}

int openFile(sqlite3_vfs *self, const char *path, sqlite3_file *sf, int flags, int *outFlags)
{
    auto *real = static_cast<sqlite3_vfs *>(self->pAppData);
    File *f = of(sf);
    // flush and closeFile rely on a zero length and a null buffer in a file not yet written to.
    std::memset(f, 0, sizeof(File));
    f->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(sf) + realOffset);
    const int rc = real->xOpen(real, path, f->real, flags, outFlags);
    // The engine calls xClose only on a file whose methods are set.
    f->base.pMethods = f->real->pMethods ? &methods : nullptr;
    return rc;
}
}

const char *WriteGathering::vfsName()
{
    static const char *const registered = [] {
        // Version 1, the later operations left out: no shared memory (so no
        // WAL) and no memory-mapped pages, which would pass by the buffer.
        methods = {
            1,          closeFile,         readFile,    writeFile,  truncateFile,          syncFile, fileSize, lockFile,
            unlockFile, checkReservedLock, fileControl, sectorSize, deviceCharacteristics, nullptr,  nullptr,  nullptr,
            nullptr,    nullptr,           nullptr};
        LayeredVfs::registerOver(vfs, name, realOffset, openFile);
        return name;
    }();
    return registered;
}
