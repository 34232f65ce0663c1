#include "AllocatorTuning.h"

#include "Limits.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void AllocatorTuning::keepLargeBuffers()
{
#if defined(__GLIBC__)
    // Above the largest request, so no buffer of a call is mapped on its own;
    // freed memory beyond a few such requests still goes back.
    mallopt(M_MMAP_THRESHOLD, int(2 * Limits::kRequestBody));
    mallopt(M_TRIM_THRESHOLD, int(8 * Limits::kRequestBody));
#endif
}
