/*
 * Maps private anonymous memory on construction and unmaps it on destruction; a null pointer marks
 * the empty buffer, which has no mapping.
 */
#include "platform/large_buffer.h"

#include <new>
#include <sys/mman.h>

LargeBuffer::LargeBuffer(std::size_t capacity) : m_capacity(capacity)
{
    // mmap refuses a length of zero, which would end in bad_alloc.
    if (capacity == 0)
        return;
    void* map =
        ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(map, capacity, MADV_HUGEPAGE); // only advice: small pages still work
    m_data = static_cast<char*>(map);
}

LargeBuffer::~LargeBuffer()
{
    if (m_data)
        ::munmap(m_data, m_capacity);
}
