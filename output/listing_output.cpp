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
    if (m_buffer.size() + bytes.size() > BufferSize)
        flush();
    // A piece that would fill much of the buffer by itself is not worth copying.
    if (bytes.size() >= BufferSize / 2)
        writeThrough(bytes.data(), bytes.size());
    else
        m_buffer.append(bytes);
}

void ListingOutput::flush()
{
    if (m_buffer.isEmpty())
        return;
    writeThrough(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0);
}

void ListingOutput::commit()
{
    flush();
}
