#include "platform/dirent_stream.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace {
// Read ahead, large enough that a million entries take a few hundred system calls, and a few
// of them in flight keep the reading thread busy while the caller works through one. Read in
// turn, as small as readdir's, since most folders are small.
constexpr size_t ReadAheadBlockSize = size_t(256) << 10;
constexpr size_t ReadAheadBlocks = 4;
constexpr size_t InTurnBlockSize = size_t(32) << 10;
} // namespace

DirentStream::DirentStream(int fd, bool readAhead)
    : m_fd(fd), m_blockSize(readAhead ? ReadAheadBlockSize : InTurnBlockSize)
{
    m_blocks.resize(readAhead ? ReadAheadBlocks : 1);
    for (Block& block : m_blocks)
        block.bytes = std::make_unique_for_overwrite<char[]>(m_blockSize);
    if (!readAhead)
        return;
    try {
        m_reader = std::thread([this] { readAheadLoop(); });
    } catch (const std::system_error&) {
        m_blocks.resize(1); // no thread to be had: read in turn
    }
}

DirentStream::~DirentStream()
{
    if (!m_reader.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

long DirentStream::readBlock(Block& block) const
{
    for (;;) {
        const ssize_t got = ::getdents64(m_fd, block.bytes.get(), m_blockSize);
        if (got >= 0)
            return long(got);
        if (errno != EINTR)
            return -long(errno);
    }
}

void DirentStream::readAheadLoop()
{
    for (size_t index = 0;; ++index) {
        Block& block = m_blocks[index % m_blocks.size()];
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || index - m_taken < m_blocks.size(); });
            if (m_stop)
                return;
        }
        block.filled = readBlock(block);
        {
            const std::lock_guard lock(m_mutex);
            m_filled = index + 1;
        }
        m_changed.notify_all();
        if (block.filled <= 0)
            return;
    }
}

bool DirentStream::nextBlock()
{
    if (m_ended)
        return false;
    m_offset = 0;
    if (!m_reader.joinable()) {
        if (std::exchange(m_secondRead, false))
            std::swap(m_blocks[0], m_blocks[1]);
        else
            m_blocks[0].filled = readBlock(m_blocks[0]);
    } else {
        std::unique_lock lock(m_mutex);
        if (m_started)
            ++m_taken; // the block handed out so far is free again
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_filled > m_taken; });
        m_current = m_taken % m_blocks.size();
    }
    m_started = true;
    const long filled = m_blocks[m_current].filled;
    if (filled <= 0) {
        m_ended = true;
        m_error = int(-filled);
        return false;
    }
    return true;
}

std::optional<bool> DirentStream::holdsInFirstBlock(const char* name)
{
    if (m_started || m_reader.joinable() || !nextBlock())
        return std::nullopt;
    // The end comes as an empty block: the listing was whole only when the next one is.
    m_blocks.resize(2);
    m_blocks[1].bytes = std::make_unique_for_overwrite<char[]>(m_blockSize);
    m_blocks[1].filled = readBlock(m_blocks[1]);
    m_secondRead = true;
    if (m_blocks[1].filled != 0)
        return std::nullopt;
    const Block& first = m_blocks[0];
    for (long offset = 0; offset < first.filled;) {
        const auto* entry = reinterpret_cast<const dirent64*>(first.bytes.get() + offset);
        if (entry->d_ino != 0 && std::strcmp(entry->d_name, name) == 0)
            return true;
        offset += entry->d_reclen;
    }
    return false;
}

const dirent64* DirentStream::next()
{
    for (;;) {
        if (!m_started || m_offset >= m_blocks[m_current].filled) {
            if (!nextBlock())
                return nullptr;
        }
        const auto* entry =
            reinterpret_cast<const dirent64*>(m_blocks[m_current].bytes.get() + m_offset);
        m_offset += entry->d_reclen;
        if (entry->d_ino != 0) // a slot of a deleted entry, as readdir skips them
            return entry;
    }
}
