#pragma once

#include <cstddef>
#include <memory_resource>
#include <mutex>
#include <vector>

/// Passes every request on to another resource and keeps count: what is out now, and the size
/// of every block ever asked for. Safe to use from several threads.
class CountingResource : public std::pmr::memory_resource
{
public:
    explicit CountingResource(std::pmr::memory_resource* upstream = std::pmr::new_delete_resource())
        : m_upstream(upstream)
    {
    }

    std::size_t blocksOut() const;
    std::size_t bytesOut() const;
    std::size_t bytesEver() const;
    /// Sizes of all blocks asked for, in the order asked.
    std::vector<std::size_t> sizes() const;
    std::size_t largest() const;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

    std::pmr::memory_resource* m_upstream;
    mutable std::mutex m_mutex;
    std::size_t m_blocksOut = 0;
    std::size_t m_bytesOut = 0;
    std::vector<std::size_t> m_sizes;
};
