/*
 * Hands out room from the last chunk only and takes a new chunk when a text does not fit; the tail
 * left behind stays unused until the destructor gives the chunks back.
 */
#include "listing/text_pool.h"

#include <QStringView>
#include <algorithm>

TextPool::TextPool(std::pmr::memory_resource* memory) : m_memory(memory) {}

TextPool::~TextPool()
{
    for (const Chunk& chunk : m_chunks)
        m_memory->deallocate(chunk.units, size_t(chunk.length) * sizeof(QChar), alignof(QChar));
}

void TextPool::expect(qsizetype units)
{
    // Only ever raises the length, and acts on the next chunk taken, not the current one.
    m_nextChunkLength = std::max(m_nextChunkLength, std::min(units, LargestChunkLength));
}

QChar* TextPool::allocate(qsizetype length)
{
    if (m_chunks.empty() || length > m_chunks.back().length - m_used) {
        const qsizetype next =
            m_chunks.empty() ? m_nextChunkLength
                             : std::min(std::max(m_chunks.back().length * 2, m_nextChunkLength),
                                        LargestChunkLength);
        // A text above the cap still fits: 3 << 20 units get a chunk that long, and the next is
        // capped again.
        const qsizetype chunkLength = std::max(length, next);
        m_chunks.reserve(m_chunks.size() + 1); // so the push below cannot leak the chunk
        void* units = m_memory->allocate(size_t(chunkLength) * sizeof(QChar), alignof(QChar));
        m_chunks.push_back({static_cast<QChar*>(units), chunkLength});
        m_used = 0;
    }
    QChar* room = m_chunks.back().units + m_used;
    m_used += length;
    return room;
}

QStringView TextPool::append(QStringView text)
{
    QChar* room = allocate(text.size());
    std::copy(text.begin(), text.end(), room);
    return QStringView(room, text.size());
}
