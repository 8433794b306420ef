/*
 * Writes blocks of a listing to an open descriptor and turns a nonzero error from the write into a
 * failure carrying the output's name.
 */
#include "output/descriptor_listing_output.h"

#include "output/write_error.h"
#include "platform/write_all.h"

DescriptorListingOutput::DescriptorListingOutput(int fd, const QString& name)
    : m_fd(fd), m_name(name)
{
}

Result<void> DescriptorListingOutput::writeThrough(const char* data, qsizetype size)
{
    if (const int error = WriteAll(m_fd, data, size_t(size)))
        return WriteError::ToDescriptor(m_name, error);
    return {};
}
