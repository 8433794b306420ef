#pragma once

#include "platform/unique_fd.h"

#include <QByteArray>
#include <cstddef>
#include <sys/types.h>

/// A file written as a temporary file in its target's folder that takes the target's place only
/// when complete and flushed, so a failure leaves an existing target as it was. The temporary
/// file is removed unless the replacement happened. Each step answers 0 or the errno value.
class ReplacingFile
{
public:
    /// The file `name` in `folder`, both as bytes; the folder may have a path of any length. A
    /// folder that cannot be opened makes open() fail with its errno.
    ReplacingFile(const QByteArray& folder, const QByteArray& name);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Refuses a target that is a folder (EISDIR), not a regular file or lacks the owner's write
    /// bit (EACCES, judged by the mode so that it holds for root too); then creates the
    /// temporary file with the target's mode and owner.
    int open();
    /// Writes every byte, as many calls as the system needs; a short count ends in the error
    /// of the next call.
    int write(const char* data, size_t size);
    /// Flushes the temporary file to the device and closes it.
    int sync();
    /// Renames the temporary file over the target.
    int replaceTarget();

private:
    void resolveLink();
    int createTemporary(mode_t mode);
    void startWriteback();

    static constexpr off_t WritebackStep = off_t(4) << 20;

    int m_folderError = 0;
    UniqueFd m_folder; ///< every name below is relative to it
    QByteArray m_name;
    QByteArray m_temporary;
    UniqueFd m_fd;
    off_t m_written = 0;
    off_t m_writebackStarted = 0;
    bool m_replaced = false;
};
