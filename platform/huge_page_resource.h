#pragma once

#include <cstddef>
#include <memory_resource>

/// Large blocks backed by transparent huge pages: a block of 2 MiB or more is mapped on its own,
/// aligned to 2 MiB and marked for huge pages, so filling it costs one page fault per 2 MiB
/// instead of one per 4 KiB. Smaller blocks come from the ordinary heap. The first listing of a
/// very large folder fills a few hundred megabytes of fresh memory, and faulting that in 4 KiB
/// pages was a third of its time.
class HugePageResource : public std::pmr::memory_resource
{
public:
    static constexpr std::size_t HugePageSize = std::size_t(2) << 20;

    /// The one instance, alive until the process ends.
    static HugePageResource* instance();

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;
};
