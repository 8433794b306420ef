#include "platform/huge_page_resource.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

std::size_t mappedSize(std::size_t bytes)
{
    return (bytes + HugePageResource::HugePageSize - 1) & ~(HugePageResource::HugePageSize - 1);
}

} // namespace

HugePageResource* HugePageResource::instance()
{
    // Never destroyed: blocks handed out may outlive any static object.
    static auto* resource = new HugePageResource;
    return resource;
}

void* HugePageResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (bytes < HugePageSize || alignment > HugePageSize)
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    const std::size_t size = mappedSize(bytes);
    // Map one huge page more than needed and cut the ends off, so the block starts on a
    // boundary: only whole aligned huge pages inside a mapping can be backed by huge pages.
    const std::size_t span = size + HugePageSize;
    void* mapped =
        ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePageSize - 1) & ~std::uintptr_t(HugePageSize - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + span - (aligned + size); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    auto* block = reinterpret_cast<void*>(aligned);
    // Without huge pages (switched off, or a kernel without them) the block still works.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void HugePageResource::do_deallocate(void* block, std::size_t bytes, std::size_t alignment)
{
    if (bytes < HugePageSize || alignment > HugePageSize) {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
        return;
    }
    ::munmap(block, mappedSize(bytes));
}

bool HugePageResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept
{
    return this == &other;
}
