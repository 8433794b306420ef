/*
 * Passes listing bytes to a temporary file and lets it take the target's place in commit(), after
 * a flush and a sync, so that a failed step leaves the target alone.
 */
#include "output/file_listing_output.h"

#include "output/create_file_error.h"
#include "output/write_error.h"

FileListingOutput::FileListingOutput(const ListingWriter::ListingTarget& target)
    : m_file(target.folder, target.name), m_shownPath(target.shownPath)
{
    if (const int error = m_file.open())
        fail(CreateFileError::Of(m_shownPath, error));
}

Result<void> FileListingOutput::commit()
{
    flush();
    if (!status())
        return status();
    // A failed sync counts as lost bytes; a failed replaceTarget() does not, since the sync before
    // it succeeded.
    if (const int error = m_file.sync()) {
        m_bytesLost = true;
        fail(WriteError::ToFile(m_shownPath, error));
    } else if (const int error = m_file.replaceTarget())
        fail(CreateFileError::Of(m_shownPath, error));
    return status();
}

Result<void> FileListingOutput::writeThrough(const char* data, qsizetype size)
{
    if (const int error = m_file.write(data, size_t(size))) {
        m_bytesLost = true;
        return WriteError::ToFile(m_shownPath, error);
    }
    return {};
}
