#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

/// Where the listing engine gets a folder's entries: the file system in the program, a list of
/// names in tests. Attributes are FileAttr bits.
class DirectorySource
{
public:
    /// One entry as it is read; the name is valid during the call only. Returning false stops
    /// the reading.
    using Visitor = std::function<bool(QByteArrayView name, quint32 attributes, bool symlink)>;

    virtual ~DirectorySource() = default;

    /// Hands each entry of the folder (given by its bytes on disk) to `visit` as it is read.
    /// `needReadOnly` asks for the read-only bit, which may cost a stat per entry. Returns
    /// false when the folder cannot be read; a reading stopped by `visit` counts as read.
    virtual bool read(const QByteArray& folder, bool needReadOnly, const Visitor& visit) = 0;

    /// About how many entries `folder` holds, or more, from what it tells without being read;
    /// 0 when unknown. Room can be made for them at once; never a limit.
    virtual size_t entryHint(const QByteArray& folder)
    {
        Q_UNUSED(folder);
        return 0;
    }

    /// Whether `folder` is the folder this source read last and nothing it would hand over
    /// can have changed since: its entries, their attributes, the folder itself. A caller may
    /// then reuse what it kept of that reading. False whenever it cannot tell.
    virtual bool unchangedSinceRead(const QByteArray& folder)
    {
        Q_UNUSED(folder);
        return false;
    }
};
