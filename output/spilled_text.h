#pragma once

#include "listing/result.h"

#include <QByteArray>
#include <QStringView>
#include <QTemporaryFile>

class EncodedTextStream;

/// Text put aside in a temporary file while a long output is written, to be copied into it
/// later: memory stays small however much is put aside. A failure of the temporary file is kept
/// and fails the stream it is copied to.
class SpilledText
{
public:
    SpilledText();

    void append(QStringView text);
    /// Writes everything appended into the stream, in order.
    void copyTo(EncodedTextStream& out);

private:
    void spill();

    void fail();

    QTemporaryFile m_file;
    QByteArray m_buffer;
    Result<void> m_status;
};
