#pragma once

#include "output/listing_output.h"

#include <QByteArray>

/// A listing output that keeps what reaches it, and the size of the largest single write.
class MemoryListingOutput : public ListingOutput
{
public:
    QByteArray bytes;
    qsizetype largestWrite = 0;
    int writes = 0;

protected:
    Result<void> writeThrough(const char* data, qsizetype size) override
    {
        bytes.append(data, size);
        largestWrite = qMax(largestWrite, size);
        ++writes;
        return {};
    }
};
