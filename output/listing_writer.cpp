#include "output/listing_writer.h"

#include "listing/file_listing.h"
#include "output/file_create_error.h"
#include "output/write_error.h"
#include "platform/charset_converter.h"
#include "platform/replacing_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>

namespace ListingWriter {

QString ListingText(const FileListing& listing)
{
    const int count = listing.count();
    qsizetype length = 0;
    for (int i = 0; i < count; ++i)
        length += listing.textView(i).size() + 2;
    QString text;
    text.reserve(length);
    for (int i = 0; i < count; ++i) {
        text += listing.textView(i);
        text += QLatin1String("\r\n");
    }
    return text;
}

namespace {

// Bytes are written in pieces of this size: a small buffer used again and again stays in the
// cache, where one buffer for the whole listing costs more in fresh pages than the save itself.
constexpr qsizetype ChunkSize = 1 << 20;
constexpr int PrefetchDistance = 16;

void openFile(ReplacingFile& file, const QString& fullPath)
{
    if (const int error = file.open())
        throw EFCreateError(fullPath, error);
}

void append(ReplacingFile& file, const char* data, size_t size)
{
    if (file.write(data, size) != 0)
        throw EWriteError();
}

void commit(ReplacingFile& file, const QString& fullPath)
{
    if (file.sync() != 0)
        throw EWriteError();
    if (const int error = file.replaceTarget())
        throw EFCreateError(fullPath, error);
}

// Replaces the file with the bytes in one write.
void writeBytes(const QString& fullPath, const char* data, size_t size)
{
    ReplacingFile file(fullPath);
    openFile(file, fullPath);
    append(file, data, size);
    commit(file, fullPath);
}

// UTF-8 goes straight from the entries into the file, a chunk at a time: no copy of the whole
// listing in any form.
void writeUtf8(const FileListing& listing, TextEncoding encoding, const QString& fullPath)
{
    ReplacingFile file(fullPath);
    openFile(file, fullPath);
    const int count = listing.count();
    if (count > 0) {
        QStringEncoder encoder(QStringEncoder::Utf8);
        QByteArray chunk(ChunkSize, Qt::Uninitialized);
        char* const begin = chunk.data();
        const QByteArray mark = ByteOrderMark(encoding);
        char* out = std::copy(mark.begin(), mark.end(), begin);
        for (int i = 0; i < count; ++i) {
            // The texts lie where their names were first read, not in listing order.
            if (i + PrefetchDistance < count)
                __builtin_prefetch(listing.textView(i + PrefetchDistance).data());
            const QStringView text = listing.textView(i);
            const qsizetype needed = encoder.requiredSpace(text.size()) + 2;
            if (begin + ChunkSize - out < needed) {
                append(file, begin, size_t(out - begin));
                out = begin;
            }
            if (needed > ChunkSize) {
                QByteArray whole = encoder.encode(text);
                whole += "\r\n";
                append(file, whole.constData(), size_t(whole.size()));
                continue;
            }
            out = encoder.appendToBuffer(out, text);
            *out++ = '\r';
            *out++ = '\n';
        }
        append(file, begin, size_t(out - begin));
    }
    commit(file, fullPath);
}

} // namespace

void Write(const FileListing& listing, const QString& fileName, TextEncoding encoding,
           const QByteArray& ansiCharset)
{
    const QString fullPath = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (IsUtf8Encoding(encoding, ansiCharset)) {
        writeUtf8(listing, encoding, fullPath);
        return;
    }
    const QByteArray bytes = EncodeText(ListingText(listing), encoding, ansiCharset);
    writeBytes(fullPath, bytes.constData(), size_t(bytes.size()));
}

void Write(const FileListing& listing, const QString& fileName, TextEncoding encoding)
{
    Write(listing, fileName, encoding, LocaleCharset());
}

} // namespace ListingWriter
