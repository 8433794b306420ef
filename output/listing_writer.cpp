#include "output/listing_writer.h"

#include "listing/file_listing.h"
#include "output/file_create_error.h"
#include "output/write_error.h"
#include "platform/charset_converter.h"
#include "platform/replacing_file.h"

#include <QDir>
#include <QFileInfo>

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

void Write(const FileListing& listing, const QString& fileName, TextEncoding encoding,
           const QByteArray& ansiCharset)
{
    const QString fullPath = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    const QByteArray bytes = EncodeText(ListingText(listing), encoding, ansiCharset);

    ReplacingFile file(fullPath);
    if (const int error = file.open())
        throw EFCreateError(fullPath, error);
    if (file.write(bytes.constData(), size_t(bytes.size())) != 0 || file.sync() != 0)
        throw EWriteError();
    if (const int error = file.replaceTarget())
        throw EFCreateError(fullPath, error);
}

void Write(const FileListing& listing, const QString& fileName, TextEncoding encoding)
{
    Write(listing, fileName, encoding, LocaleCharset());
}

} // namespace ListingWriter
