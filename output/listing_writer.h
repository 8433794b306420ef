#pragma once

#include "output/text_encoding.h"

#include <QByteArray>
#include <QString>

class FileListing;

/// Saves the listing as a text file: every item, in listing order and unchanged, followed by
/// CR LF; an empty listing gives an empty file.
namespace ListingWriter {

/// Writes the listing to fileName in the given encoding, "ANSI" being ansiCharset. The file is
/// replaced atomically, keeping its mode; on failure an existing file stays as it was and no
/// temporary file remains. Throws EFCreateError when the file cannot be created (the message
/// names the full path) and EWriteError when not every byte could be written.
void Write(const FileListing& listing, const QString& fileName, TextEncoding encoding,
           const QByteArray& ansiCharset);

/// As above, "ANSI" being the locale's character set.
void Write(const FileListing& listing, const QString& fileName, TextEncoding encoding);

} // namespace ListingWriter
