#include "output/listing_output.h"

namespace {

// Small enough to stay in the cache, large enough that a write call costs nothing per entry.
constexpr qsizetype BufferSize = 1 << 20;

} // namespace

ListingOutput::ListingOutput()
{
    m_buffer.reserve(BufferSize);
}

void ListingOutput::write(QByteArrayView bytes)
{
    if (!m_status)
        return;
    // A piece that would fill much of the buffer by itself is not worth copying.
    const bool through = bytes.size() >= BufferSize / 2;
    if (through || m_buffer.size() + bytes.size() > BufferSize)
        flush();
    if (through) {
        if (Result<void> written = writeThrough(bytes.data(), bytes.size()); !written)
            m_status = std::move(written);
    } else
        m_buffer.append(bytes);
}

void ListingOutput::flush()
{
    if (m_buffer.isEmpty() || !m_status) {
        m_buffer.resize(0);
        return;
    }
    if (Result<void> written = writeThrough(m_buffer.constData(), m_buffer.size()); !written)
        m_status = std::move(written);
    m_buffer.resize(0);
}

Result<void> ListingOutput::commit()
{
    flush();
    return m_status;
}

void ListingOutput::fail(Failure failure)
{
    if (m_status)
        m_status = std::move(failure);
}
