#include "output/file_listing_output.h"

#include "output/create_file_error.h"
#include "output/write_error.h"

FileListingOutput::FileListingOutput(const ListingWriter::ListingTarget& target)
    : m_file(target.folder, target.name), m_shownPath(target.shownPath)
{
    if (const int error = m_file.open())
        throw CreateFileError(m_shownPath, error);
}

void FileListingOutput::commit()
{
    flush();
    if (const int error = m_file.sync())
        throw WriteError::ToFile(m_shownPath, error);
    if (const int error = m_file.replaceTarget())
        throw CreateFileError(m_shownPath, error);
}

void FileListingOutput::writeThrough(const char* data, qsizetype size)
{
    if (const int error = m_file.write(data, size_t(size)))
        throw WriteError::ToFile(m_shownPath, error);
}
