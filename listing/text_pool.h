#pragma once

#include <QChar>
#include <memory_resource>
#include <vector>

/// Append-only storage for many short UTF-16 texts. A text never moves once stored, so views
/// into the pool stay valid for the pool's lifetime; growing costs no copy of what is there.
///
/// The texts live in chunks taken from `memory`, which must outlive the pool. Chunks double
/// from 128 KiB up to 2 MiB, so a small folder takes little and a large one gets blocks big
/// enough for a resource to back with huge pages.
class TextPool
{
public:
    explicit TextPool(std::pmr::memory_resource* memory = std::pmr::new_delete_resource());
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    /// Some `units` code units are coming: chunks up to that size (at most the largest) are
    /// taken at once, not grown into from the smallest.
    void expect(qsizetype units);
    /// Room for `length` code units, to be filled by the caller.
    QChar* allocate(qsizetype length);
    QStringView append(QStringView text);

private:
    static constexpr qsizetype FirstChunkLength = 1 << 16;
    static constexpr qsizetype LargestChunkLength = 1 << 20;

    struct Chunk
    {
        QChar* units;
        qsizetype length;
    };

    std::pmr::memory_resource* m_memory;
    std::vector<Chunk> m_chunks;
    qsizetype m_used = 0;
    qsizetype m_nextChunkLength = FirstChunkLength;
};
