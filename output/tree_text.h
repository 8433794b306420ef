#pragma once

#include "listing/tree_listing_sink.h"

#include <QString>
#include <QStringView>

/// Texts that several tree listing formats share.
namespace TreeText {

/// What stands before a file's name in its path relative to the root: the folder's path and
/// '/'; empty in the root.
QString FolderPrefix(const TreeFolder& folder);

/// Local time to the second with its offset from UTC: "2026-12-15T13:40:28+01:00".
QString IsoTime(const QDateTime& time);
QString IsoTime(qint64 msSinceEpoch);

/// "yyyy-MM-dd HH:mm" local time, then the size right-aligned: the detail columns of the plain
/// and tree formats.
QString DetailColumns(const TreeFile& file);

/// The attributes as letters, in this order: R read-only, H hidden, S system, L symbolic link.
QString AttributeLetters(const TreeFile& file);

/// The file's extension without its full stop, as extension stripping cuts it; empty for none.
QStringView Extension(QStringView name);

/// "1 file", "2 files", ...
QString Counted(qint64 count, const char* singular, const char* plural);

} // namespace TreeText
