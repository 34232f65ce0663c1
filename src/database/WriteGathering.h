#pragma once

// A file system layer for the writers: pages written one after another go
// to the file in one system call at the next sync, read, unlock or close,
// in place of one call per 1 KiB page. The engine syncs before it relies on
// anything being written, so nothing it counts on waits in the buffer.
class WriteGathering
{
public:
    // The layer's name for sqlite3_open_v2, registered at the first call.
    static const char *vfsName();
    // Bytes gathered at most before they are written; the engine's own
    // file layer writes less than 128 KiB per call.
    static constexpr int bufferBytes = 64 * 1024;
};
