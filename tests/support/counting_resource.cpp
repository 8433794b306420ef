/*
 * Counts are read and changed under one mutex, while calls to the upstream resource run outside
 * it.
 */
#include "counting_resource.h"

#include <algorithm>
#include <numeric>

std::size_t CountingResource::blocksOut() const
{
    std::lock_guard lock(m_mutex);
    return m_blocksOut;
}

std::size_t CountingResource::bytesOut() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesOut;
}

std::size_t CountingResource::bytesEver() const
{
    std::lock_guard lock(m_mutex);
    // Freed blocks count too, since do_deallocate leaves m_sizes alone.
    return std::accumulate(m_sizes.begin(), m_sizes.end(), std::size_t(0));
}

std::vector<std::size_t> CountingResource::sizes() const
{
    std::lock_guard lock(m_mutex);
    return m_sizes;
}

std::size_t CountingResource::largest() const
{
    std::lock_guard lock(m_mutex);
    return m_sizes.empty() ? 0 : *std::max_element(m_sizes.begin(), m_sizes.end());
}

void* CountingResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    // Comes first so that a request the upstream refuses by throwing is not counted.
    void* block = m_upstream->allocate(bytes, alignment);
    std::lock_guard lock(m_mutex);
    ++m_blocksOut;
    m_bytesOut += bytes;
    // The vector uses the ordinary heap, not this resource, so growing it cannot re-enter the held
    // mutex.
    m_sizes.push_back(bytes);
    return block;
}

void CountingResource::do_deallocate(void* block, std::size_t bytes, std::size_t alignment)
{
    m_upstream->deallocate(block, bytes, alignment);
    std::lock_guard lock(m_mutex);
    --m_blocksOut;
    m_bytesOut -= bytes;
}

bool CountingResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept
{
    // Only the same object will do: a block returned through another instance would upset both
    // counts.
    return this == &other;
}
