#pragma once

#include "listing/result.h"

#include <QByteArray>
#include <QByteArrayView>

/// Where the bytes of a listing go. Writes are gathered in a buffer of about a mebibyte and
/// handed on when it is full, so no listing is ever held whole. The first failure is kept as
/// the output's status, as a stream keeps it: from then on writes do nothing, and commit()
/// returns it.
class ListingOutput
{
public:
    ListingOutput();
    virtual ~ListingOutput() = default;
    ListingOutput(const ListingOutput&) = delete;
    ListingOutput& operator=(const ListingOutput&) = delete;

    void write(QByteArrayView bytes);
    /// Hands on what the buffer holds.
    void flush();
    /// Flushes and makes the output final; for a file, it takes its target's place only now.
    /// An output never committed, or failed, leaves an existing target as it was.
    virtual Result<void> commit();

    /// Success until something failed.
    const Result<void>& status() const { return m_status; }
    /// Fails the output, unless it failed already: for what writes into it and failed
    /// elsewhere (a temporary file, a character set iconv does not know).
    void fail(Failure failure);

protected:
    /// Writes every byte or answers why not.
    virtual Result<void> writeThrough(const char* data, qsizetype size) = 0;

private:
    QByteArray m_buffer;
    Result<void> m_status;
};
