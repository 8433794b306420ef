#include "platform/heap_reuse.h"

#include <malloc.h>

bool KeepLargeBlocksForReuse()
{
    // Blocks below 32 MiB (the largest threshold the C library takes) come from the heap, and
    // up to 64 MiB free at its top stays mapped. The name cache's own large tables are mapped
    // apart from this, for huge pages.
    return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
}
