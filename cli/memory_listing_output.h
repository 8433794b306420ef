#pragma once

#include "output/listing_output.h"

/// A listing kept in memory whole, for printing, which needs every line before the first page.
class MemoryListingOutput : public ListingOutput
{
public:
    const QByteArray& bytes() const { return m_bytes; }

protected:
    Result<void> writeThrough(const char* data, qsizetype size) override
    {
        m_bytes.append(data, size);
        return {};
    }

private:
    QByteArray m_bytes;
};
