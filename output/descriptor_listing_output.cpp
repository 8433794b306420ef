#include "output/descriptor_listing_output.h"

#include "output/write_error.h"
#include "platform/write_all.h"

DescriptorListingOutput::DescriptorListingOutput(int fd) : m_fd(fd) {}

void DescriptorListingOutput::writeThrough(const char* data, qsizetype size)
{
    if (WriteAll(m_fd, data, size_t(size)) != 0)
        throw WriteError();
}
