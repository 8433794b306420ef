#pragma once

#include "listing/tree_listing_sink.h"

#include <QString>
#include <QStringView>

/// Texts that several tree listing formats share.
namespace TreeText {

/// What stands before a file's name in its path relative to the root: the folder's path and
/// '/'; empty in the root.
QString FolderPrefix(const TreeFolder& folder);

/// An ISO 8601 year: four digits from 0000 (1 BC) to 9999, else a sign and at least four
/// digits ("-0001" for 2 BC, "+10000"). Takes Qt's year, which has no year 0.
QString IsoYear(int year);

/// Local time to the second with its offset from UTC: "2026-12-15T13:40:28+01:00". Where the
/// local offset is not a whole number of minutes (local mean time before time zones), the
/// time in UTC: "1900-01-01T03:30:52Z".
QString IsoTime(const QDateTime& time);
QString IsoTime(qint64 msSinceEpoch);

/// "yyyy-MM-dd HH:mm" local time, the year as IsoYear writes it.
QString LocalMinutes(qint64 msSinceEpoch);

/// "yyyy-MM-dd HH:mm:ss" local time, the year as IsoYear writes it: what spreadsheets read as a
/// date and time.
QString LocalSeconds(qint64 msSinceEpoch);

/// The local offset from UTC at that instant: "+01:00", with seconds where it has them
/// ("-00:25:21"), so that with LocalSeconds it always denotes the instant.
QString LocalOffset(qint64 msSinceEpoch);

/// Appends LocalSeconds, `between` and LocalOffset of the instant, converted to local time once.
void AppendLocalSecondsAndOffset(QString& text, qint64 msSinceEpoch, QChar between);

/// A size as people read it: "512 B" below 1 KiB, then IEC units with one decimal ("1.4 MiB").
QString Units(qint64 bytes);
QString Units(const ByteTotal& bytes);

/// "yyyy-MM-dd HH:mm" local time, then the size right-aligned, in units or with exactBytes in
/// bytes: the detail columns of the plain and tree formats. A date or size that is unknown (the
/// file could not be examined) is blank.
QString DetailColumns(const TreeFile& file, bool exactBytes = false);

/// The drawn tree's last line: "3 folders, 12 files" below the root, with details and their
/// bytes as TotalBytes writes them.
QString TreeTotal(const TreeTotals& totals, bool details, bool exactBytes);

/// A size in units ("1.4 MiB"), or with exactBytes its digits alone ("1468006").
QString Size(const ByteTotal& bytes, bool exactBytes);

/// A folder's figures, own and with its subfolders, as Size writes the bytes:
/// "3 files, 1.2 KiB; with subfolders 10 files, 20.1 MiB".
QString FolderFigures(const FolderTotals& totals, bool exactBytes);

/// Blanks as wide as DetailColumns for a size below 10 TB: what stands before a line that is
/// not a file's, so its text starts where the paths do.
QString BlankDetailColumns();

/// A total: "1.4 MiB (1468006 bytes)", or with exactBytes "1468006 bytes".
QString TotalBytes(const ByteTotal& bytes, bool exactBytes);

/// The attributes as letters, in this order: R read-only, H hidden, S system, L symbolic link.
QString AttributeLetters(const TreeFile& file);

/// "1 file", "2 files", ...
QString Counted(qint64 count, const char* singular, const char* plural);
QString Counted(const ByteTotal& count, const char* singular, const char* plural);

} // namespace TreeText
