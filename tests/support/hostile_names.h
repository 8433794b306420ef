#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TempFolder;

/// A file name that trips careless code, with what the program makes of it.
struct HostileName
{
    const char* label; ///< for test output
    QByteArray onDisk; ///< the name's bytes
    QString listed;    ///< the entry text in the file list
    QString stripped;  ///< the entry text with "File Ext" checked
};

/// Names that are not valid UTF-8, hold a line break, an escape sequence or a tab, begin or
/// end with blanks, are exactly 255 bytes, end in a full stop after the extension, hold a
/// backslash, a colon or format directives, or differ only in case. None is hidden and all
/// are listed under the mask "*".
const QList<HostileName>& HostileNames();

/// Makes each hostile name as an empty regular file in folder.
void MakeHostileNames(TempFolder& folder);
