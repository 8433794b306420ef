#pragma once

#include <QChar>
#include <memory>
#include <vector>

/// Append-only storage for many short UTF-16 texts. A text never moves once stored, so views
/// into the pool stay valid for the pool's lifetime; growing costs no copy of what is there.
class TextPool
{
public:
    /// Room for `length` code units, to be filled by the caller.
    QChar* allocate(qsizetype length);
    QStringView append(QStringView text);

private:
    static constexpr qsizetype ChunkLength = 1 << 16;

    std::vector<std::unique_ptr<QChar[]>> m_chunks;
    qsizetype m_used = ChunkLength;
};
