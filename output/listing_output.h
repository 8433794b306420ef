#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// Where the bytes of a listing go. Writes are gathered in a buffer of about a mebibyte and
/// handed on when it is full, so no listing is ever held whole. Failures throw WriteError (or,
/// for a file, CreateFileError), as the listing writer's do.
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
    /// An output never committed leaves an existing target as it was.
    virtual void commit();

protected:
    /// Writes every byte or throws.
    virtual void writeThrough(const char* data, qsizetype size) = 0;

private:
    QByteArray m_buffer;
};
