#include "output/listing_writer.h"

#include "listing/file_listing.h"
#include "output/file_listing_output.h"
#include "output/text_encoder.h"
#include "output/write_error.h"
#include "platform/charset_converter.h"
#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace ListingWriter {

namespace {

// Bytes are written in pieces of this size: a small buffer used again and again stays in the
// cache, where one buffer for the whole listing costs more in fresh pages than the save itself.
constexpr qsizetype ChunkSize = 1 << 20;
constexpr int PrefetchDistance = 16;
constexpr qsizetype PieceLength = 1 << 18; // UTF-16 code units

// Qt's UTF-16 encoders would copy a lone surrogate; it becomes U+FFFD, as its UTF-8 encoder
// writes it.
QString withoutLoneSurrogates(QStringView text)
{
    return QString::fromUtf8(QStringEncoder(QStringEncoder::Utf8).encode(text));
}

// UTF-8 and UTF-16 go straight from the entries into the file, a chunk at a time: no copy of
// the whole listing in any form.
void writeWithQt(const FileListing& listing, QStringEncoder::Encoding encoding,
                 const QByteArray& mark, FileListingOutput& file)
{
    const int count = listing.count();
    if (count > 0) {
        QStringEncoder encoder(encoding);
        const QByteArray lineEnd = QStringEncoder(encoding).encode(u"\r\n");
        const bool utf16 = encoding != QStringEncoder::Utf8;
        QByteArray chunk(ChunkSize, Qt::Uninitialized);
        char* const begin = chunk.data();
        char* out = std::copy(mark.begin(), mark.end(), begin);
        for (int i = 0; i < count; ++i) {
            // The texts lie where their names were first read, not in listing order.
            if (i + PrefetchDistance < count)
                __builtin_prefetch(listing.textView(i + PrefetchDistance).data());
            QString valid;
            QStringView text = listing.textView(i);
            if (utf16 && !text.isValidUtf16())
                text = valid = withoutLoneSurrogates(text);
            const qsizetype needed = encoder.requiredSpace(text.size()) + lineEnd.size();
            if (begin + ChunkSize - out < needed) {
                file.write(QByteArrayView(begin, out - begin));
                out = begin;
            }
            if (needed > ChunkSize) {
                const QByteArray whole = encoder.encode(text) + lineEnd;
                file.write(whole);
                continue;
            }
            out = encoder.appendToBuffer(out, text);
            out = std::copy(lineEnd.begin(), lineEnd.end(), out);
        }
        file.write(QByteArrayView(begin, out - begin));
    }
}

// Encodings iconv writes take whole entries a piece at a time, so no form of the whole listing
// is ever in memory.
void writeEncoded(const FileListing& listing, TextEncoder& encoder, const QByteArray& mark,
                  FileListingOutput& file)
{
    const int count = listing.count();
    if (count > 0)
        file.write(mark);
    QString piece;
    piece.reserve(PieceLength);
    for (int i = 0; i < count; ++i) {
        piece += listing.textView(i);
        piece += QLatin1String("\r\n");
        if (piece.size() >= PieceLength || i + 1 == count) {
            const QByteArray bytes = encoder.encode(piece);
            file.write(bytes);
            piece.resize(0);
        }
    }
}

} // namespace

ListingTarget ListingTarget::inFolder(const QByteArray& folder, const QByteArray& name)
{
    const QByteArray clean = FileSystem::CleanPath(folder);
    const QByteArray path = clean == "/" ? clean + name : clean + '/' + name;
    return {folder, name, FileSystem::DisplayPath(path)};
}

ListingTarget ListingTarget::fromPath(const QString& fileName)
{
    const QString fullPath = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    const QByteArray path = QFile::encodeName(fullPath);
    return {FileSystem::FolderOf(path), FileSystem::LastComponent(path), fullPath};
}

Result<void> Write(const FileListing& listing, const ListingTarget& target, TextEncoding encoding,
                   const QByteArray& ansiCharset)
{
    const QByteArray mark = ByteOrderMark(encoding);
    std::optional<TextEncoder> encoder;
    if (!IsUtf8Encoding(encoding, ansiCharset) && encoding != TextEncoding::Unicode &&
        encoding != TextEncoding::BigEndianUnicode) {
        encoder.emplace(encoding, ansiCharset);
        if (!encoder->valid())
            return TextEncoder::NoConversion(encoding, ansiCharset);
    }
    FileListingOutput file(target);
    if (!file.status())
        return file.status();
    if (encoder)
        writeEncoded(listing, *encoder, mark, file);
    else if (encoding == TextEncoding::Unicode)
        writeWithQt(listing, QStringEncoder::Utf16LE, mark, file);
    else if (encoding == TextEncoding::BigEndianUnicode)
        writeWithQt(listing, QStringEncoder::Utf16BE, mark, file);
    else
        writeWithQt(listing, QStringEncoder::Utf8, mark, file);
    const Result<void> committed = file.commit();
    // The saved list of one folder has always said just this when its bytes were lost.
    if (!committed && file.bytesLost())
        return WriteError::Stream();
    return committed;
}

Result<void> Write(const FileListing& listing, const ListingTarget& target, TextEncoding encoding)
{
    return Write(listing, target, encoding, LocaleCharset());
}

Result<void> Write(const FileListing& listing, const QString& fileName, TextEncoding encoding,
                   const QByteArray& ansiCharset)
{
    return Write(listing, ListingTarget::fromPath(fileName), encoding, ansiCharset);
}

Result<void> Write(const FileListing& listing, const QString& fileName, TextEncoding encoding)
{
    return Write(listing, ListingTarget::fromPath(fileName), encoding, LocaleCharset());
}

} // namespace ListingWriter
