#pragma once

#include <cstddef>

/// An uninitialised byte buffer for one large write, mapped with transparent huge pages where
/// the kernel offers them: touching many megabytes of fresh 4 KiB pages for the first time costs
/// more than filling them (measured: 160 ms for 40 MiB in small pages, 3 ms in huge ones).
class LargeBuffer
{
public:
    explicit LargeBuffer(std::size_t capacity);
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    char* data() { return m_data; }
    const char* data() const { return m_data; }
    std::size_t capacity() const { return m_capacity; }

private:
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
};
