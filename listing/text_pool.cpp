#include "listing/text_pool.h"

#include <QStringView>
#include <algorithm>

QChar* TextPool::allocate(qsizetype length)
{
    if (length > ChunkLength - m_used) {
        m_chunks.push_back(std::make_unique<QChar[]>(size_t(std::max(length, ChunkLength))));
        m_used = 0;
    }
    QChar* room = m_chunks.back().get() + m_used;
    m_used += length;
    return room;
}

QStringView TextPool::append(QStringView text)
{
    QChar* room = allocate(text.size());
    std::copy(text.begin(), text.end(), room);
    return QStringView(room, text.size());
}
