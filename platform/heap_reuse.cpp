#include "platform/heap_reuse.h"

#include "platform/huge_page_resource.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

namespace {

constexpr std::size_t Mebibyte = std::size_t(1) << 20;
// Blocks below this come from the heap: the largest threshold the C library takes.
constexpr std::size_t MapThreshold = 32 * Mebibyte;
// What may stay free at the top of the heap; more is given back.
constexpr std::size_t KeptAtTop = 64 * Mebibyte;
// The heap grown once at start, for huge pages, though not touched until used.
constexpr std::size_t Prepared = 30 * Mebibyte;

// Grows the heap by a block that is freed again at once: its pages, not yet touched, stay the
// heap's, marked for huge pages, so the first layouts of a large listing fault them in 2 MiB at
// a time.
void prepareHeap()
{
    void* block = std::malloc(Prepared);
    if (!block)
        return;
    constexpr std::size_t page = HugePageResource::HugePageSize;
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + Prepared) & ~(page - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
}

} // namespace

bool KeepLargeBlocksForReuse()
{
    const bool set = mallopt(M_MMAP_THRESHOLD, int(MapThreshold)) == 1 &&
                     mallopt(M_TRIM_THRESHOLD, int(KeptAtTop)) == 1;
    if (set)
        prepareHeap();
    return set;
}
