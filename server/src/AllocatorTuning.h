#pragma once

// A picture upload passes through buffers of megabytes (the body, its
// decoded text, its UTF-8 for the store). By default glibc maps each such
// buffer afresh and hands freed heap back to the system, so every upload
// pays hundreds of page faults; the server keeps them in its heap instead.
namespace AllocatorTuning {
void keepLargeBuffers();
}
