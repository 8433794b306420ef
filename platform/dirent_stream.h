#pragma once

#include <condition_variable>
#include <cstddef>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// The raw entries of a directory open for reading, in the order the kernel gives them, read
/// in large blocks. With `readAhead` a second thread reads a few blocks ahead of the caller,
/// so the kernel's reading of a large directory and the caller's handling of its entries run
/// side by side. The stream owns neither the descriptor nor anything else the caller holds.
class DirentStream
{
public:
    DirentStream(int fd, bool readAhead);
    ~DirentStream(); // stops the reading thread and waits for it
    DirentStream(const DirentStream&) = delete;
    DirentStream& operator=(const DirentStream&) = delete;

    /// The next entry, valid until the next call; null at the end or after an error.
    const dirent64* next();
    /// The errno of the reading error that ended the stream, or 0.
    int error() const { return m_error; }
    /// Asked before the first next(): whether the directory holds an entry of this name, when
    /// its whole listing came in the first block; nothing otherwise, or when read ahead.
    std::optional<bool> holdsInFirstBlock(const char* name);

private:
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        long filled = 0; // bytes read, 0 at the end, -errno after an error
    };

    bool nextBlock();
    void readAheadLoop();
    long readBlock(Block& block) const;

    int m_fd;
    size_t m_blockSize;
    std::vector<Block> m_blocks;
    size_t m_current = 0; // the block being handed out
    long m_offset = 0;    // in it
    bool m_started = false;
    bool m_ended = false;
    int m_error = 0;
    bool m_secondRead = false; // read in turn: the second block waits in m_blocks[1]

    // With read-ahead: blocks are filled in turn, m_filled counts blocks filled so far,
    // m_taken those the caller is done with.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_filled = 0;
    size_t m_taken = 0;
    bool m_stop = false;
    std::thread m_reader;
};
