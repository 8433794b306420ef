#pragma once

#include <QByteArray>
#include <QString>

/// Fills a benchmark folder with a realistic mix of entries: names in mixed case, with and
/// without extensions (some non-ASCII), about 7 % hidden, about 10 % read-only, a few FIFOs,
/// subfolders and symbolic links. The same count always gives the same names.
class FixtureMaker
{
public:
    explicit FixtureMaker(const QString& folder);

    /// Makes the folder with `count` entries unless a complete one is already there.
    /// Returns false with a message on stderr when an entry cannot be made.
    bool make(int count);

private:
    QByteArray nameFor(int i) const;
    bool makeEntry(int fd, int i);

    QByteArray m_folder;
};
