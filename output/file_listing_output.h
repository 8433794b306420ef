#pragma once

#include "output/listing_output.h"
#include "output/listing_writer.h"
#include "platform/replacing_file.h"

/// A listing written to a file that replaces its target atomically, keeping the target's mode:
/// the new bytes go to a temporary file beside it that takes its place on commit(). Without a
/// commit, or after a failure, the target stays as it was and no temporary file remains.
class FileListingOutput : public ListingOutput
{
public:
    /// Creates the temporary file; when it cannot, the output fails at once with "Cannot
    /// create file" naming target.shownPath.
    explicit FileListingOutput(const ListingWriter::ListingTarget& target);

    /// Fails naming the file and the reason when the bytes cannot reach the device or the file
    /// cannot take the target's place.
    Result<void> commit() override;
    /// Whether the failure lost bytes on their way to the device (a write or the final sync),
    /// rather than the file's creation or its taking the target's place.
    bool bytesLost() const { return m_bytesLost; }

protected:
    Result<void> writeThrough(const char* data, qsizetype size) override;

private:
    ReplacingFile m_file;
    QString m_shownPath;
    bool m_bytesLost = false;
};
