#pragma once

#include "output/listing_output.h"

#include <QString>

/// A listing written to an open file descriptor, standard output for one; the descriptor stays
/// open. A write the system refuses fails the output: a closed pipe too (EPIPE), provided the
/// program ignores SIGPIPE, which would otherwise end it first.
class DescriptorListingOutput : public ListingOutput
{
public:
    /// `name` is how messages call the descriptor.
    explicit DescriptorListingOutput(int fd,
                                     const QString& name = QStringLiteral("standard output"));

protected:
    Result<void> writeThrough(const char* data, qsizetype size) override;

private:
    int m_fd;
    QString m_name;
};
