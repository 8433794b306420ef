#include "output/listing_writer.h"

#include "listing/file_listing.h"
#include "output/file_create_error.h"
#include "output/write_error.h"
#include "platform/charset_converter.h"
#include "platform/large_buffer.h"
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

// Replaces the file with the bytes in one write.
void writeBytes(const QString& fullPath, const char* data, size_t size)
{
    ReplacingFile file(fullPath);
    if (const int error = file.open())
        throw EFCreateError(fullPath, error);
    if (file.write(data, size) != 0 || file.sync() != 0)
        throw EWriteError();
    if (const int error = file.replaceTarget())
        throw EFCreateError(fullPath, error);
}

// UTF-8 goes straight from the entries into one buffer: no UTF-16 copy of the whole listing,
// which at a million entries costs more in fresh memory than the rest of the save.
void writeUtf8(const FileListing& listing, TextEncoding encoding, const QString& fullPath)
{
    const int count = listing.count();
    qsizetype units = 0;
    for (int i = 0; i < count; ++i)
        units += listing.textView(i).size() + 2;
    if (units == 0) {
        writeBytes(fullPath, nullptr, 0);
        return;
    }
    QStringEncoder encoder(QStringEncoder::Utf8);
    const QByteArray mark = ByteOrderMark(encoding);
    LargeBuffer buffer(size_t(mark.size() + encoder.requiredSpace(units)));
    char* out = std::copy(mark.begin(), mark.end(), buffer.data());
    for (int i = 0; i < count; ++i) {
        out = encoder.appendToBuffer(out, listing.textView(i));
        *out++ = '\r';
        *out++ = '\n';
    }
    writeBytes(fullPath, buffer.data(), size_t(out - buffer.data()));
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
