#pragma once

#include "listing/result.h"
#include "output/text_encoding.h"

#include <QByteArray>
#include <QString>

class FileListing;

/// Saves the listing as a text file: every item, in listing order and unchanged, followed by
/// CR LF; an empty listing gives an empty file.
namespace ListingWriter {

/// Where a listing is saved: a file's name in a folder, both as bytes as the system has them,
/// and the full path as messages show it.
struct ListingTarget
{
    QByteArray folder;
    QByteArray name;
    QString shownPath;

    /// The file `name` in `folder`, as the tree or the save dialog know them.
    static ListingTarget inFolder(const QByteArray& folder, const QByteArray& name);
    /// A path given as text, relative ones to the current directory.
    static ListingTarget fromPath(const QString& fileName);
};

/// Writes the listing to the target in the given encoding, "ANSI" being ansiCharset. The file
/// is replaced atomically, keeping its mode; on failure an existing file stays as it was and
/// no temporary file remains. Fails with "Cannot create file" when the file cannot be created
/// (the message names the full path), "Stream write error" when not every byte could be
/// written, and when iconv does not know the character set.
Result<void> Write(const FileListing& listing, const ListingTarget& target, TextEncoding encoding,
                   const QByteArray& ansiCharset);
/// As above, "ANSI" being the locale's character set.
Result<void> Write(const FileListing& listing, const ListingTarget& target, TextEncoding encoding);

/// As above, to a path given as text.
Result<void> Write(const FileListing& listing, const QString& fileName, TextEncoding encoding,
                   const QByteArray& ansiCharset);

/// As above, "ANSI" being the locale's character set.
Result<void> Write(const FileListing& listing, const QString& fileName, TextEncoding encoding);

} // namespace ListingWriter
