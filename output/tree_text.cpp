#include "output/tree_text.h"

#include "listing/file_attributes.h"

#include <QLocale>

namespace TreeText {

namespace {

// Room for sizes below 10 TB; larger ones push the path to the right.
constexpr int SizeWidth = 13;
constexpr int DateWidth = 16; // "yyyy-MM-dd HH:mm"

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString Offset(int seconds)
{
    const int magnitude = seconds < 0 ? -seconds : seconds;
    QString text = (seconds < 0 ? u'-' : u'+') + TwoDigits(magnitude / 3600) + u':' +
                   TwoDigits(magnitude / 60 % 60);
    if (magnitude % 60 != 0)
        text += u':' + TwoDigits(magnitude % 60);
    return text;
}

} // namespace

QString FolderPrefix(const TreeFolder& folder)
{
    return folder.path.isEmpty() ? QString() : folder.path + u'/';
}

QString IsoYear(int year)
{
    // Qt counts 1 BC as -1; ISO 8601 counts it as 0000.
    const qint64 iso = year < 0 ? qint64(year) + 1 : year;
    if (iso >= 0 && iso <= 9999)
        return QStringLiteral("%1").arg(iso, 4, 10, QLatin1Char('0'));
    return (iso < 0 ? u'-' : u'+') +
           QStringLiteral("%1").arg(iso < 0 ? -iso : iso, 4, 10, QLatin1Char('0'));
}

QString IsoTime(const QDateTime& time)
{
    // An offset of whole minutes is written as such; any other (local mean time before time
    // zones) cannot be, so that instant is written in UTC.
    const int offset = time.offsetFromUtc();
    const QDateTime shown = offset % 60 == 0 ? time : time.toUTC();
    const QString local =
        IsoYear(shown.date().year()) + shown.toString(QStringLiteral("-MM-dd'T'HH:mm:ss"));
    return local + (offset % 60 != 0 ? QStringLiteral("Z") : Offset(offset));
}

QString IsoTime(qint64 msSinceEpoch)
{
    return IsoTime(QDateTime::fromMSecsSinceEpoch(msSinceEpoch));
}

QString LocalMinutes(qint64 msSinceEpoch)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(msSinceEpoch);
    return IsoYear(time.date().year()) + time.toString(QStringLiteral("-MM-dd HH:mm"));
}

QString LocalSeconds(qint64 msSinceEpoch)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(msSinceEpoch);
    return IsoYear(time.date().year()) + time.toString(QStringLiteral("-MM-dd HH:mm:ss"));
}

QString LocalOffset(qint64 msSinceEpoch)
{
    return Offset(QDateTime::fromMSecsSinceEpoch(msSinceEpoch).offsetFromUtc());
}

QString Units(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QLatin1StringView(" B");
    // Listings are files that scripts read too: the same figures under every locale.
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

QString Units(const ByteTotal& bytes)
{
    if (bytes.fitsInt64())
        return Units(bytes.toInt64());
    // Past 8 EiB only sparse files reach; Qt's units stop at qint64.
    double value = bytes.toDouble() / double(qint64(1) << 60);
    const char* unit = "EiB";
    for (const char* larger : {"ZiB", "YiB"}) {
        if (value < 1024)
            break;
        value /= 1024;
        unit = larger;
    }
    return QLocale::c().toString(value, 'f', 1) + u' ' + QLatin1StringView(unit);
}

QString DetailColumns(const TreeFile& file, bool exactBytes)
{
    // What could not be examined is left blank, not made up.
    const QString date = file.modifiedMs == TreeFile::NoDate ? QString(DateWidth, u' ')
                                                             : LocalMinutes(file.modifiedMs);
    const QString size = file.size < 0 ? QString()
                         : exactBytes  ? QString::number(file.size)
                                       : Units(file.size);
    return date + QStringLiteral("  %1").arg(size, SizeWidth);
}

QString TreeTotal(const TreeTotals& totals, bool details, bool exactBytes)
{
    // The root is the tree's top line, not one of its folders.
    QString text = Counted(qMax<qint64>(totals.folders - 1, 0), "folder", "folders") +
                   QLatin1StringView(", ") + Counted(totals.files, "file", "files");
    if (details)
        text += QLatin1StringView(", ") + TotalBytes(totals.bytes, exactBytes);
    return text;
}

QString Size(const ByteTotal& bytes, bool exactBytes)
{
    return exactBytes ? bytes.toString() : Units(bytes);
}

QString FolderFigures(const FolderTotals& totals, bool exactBytes)
{
    return Counted(totals.files, "file", "files") + QLatin1StringView(", ") +
           Size(totals.bytes, exactBytes) + QLatin1StringView("; with subfolders ") +
           Counted(totals.allFiles, "file", "files") + QLatin1StringView(", ") +
           Size(totals.allBytes, exactBytes);
}

QString BlankDetailColumns()
{
    return QString(DateWidth + 2 + SizeWidth, u' ');
}

QString TotalBytes(const ByteTotal& bytes, bool exactBytes)
{
    const QString exact = Counted(bytes, "byte", "bytes");
    return exactBytes ? exact : Units(bytes) + QLatin1StringView(" (") + exact + u')';
}

QString AttributeLetters(const TreeFile& file)
{
    QString letters;
    if (file.attributes & FileAttr::ReadOnly)
        letters += u'R';
    if (file.attributes & FileAttr::Hidden)
        letters += u'H';
    if (file.attributes & FileAttr::System)
        letters += u'S';
    if (file.symlink)
        letters += u'L';
    return letters;
}

QString Counted(qint64 count, const char* singular, const char* plural)
{
    return QString::number(count) + u' ' + QLatin1StringView(count == 1 ? singular : plural);
}

QString Counted(const ByteTotal& count, const char* singular, const char* plural)
{
    const QString digits = count.toString();
    return digits + u' ' + QLatin1StringView(digits == u"1" ? singular : plural);
}

} // namespace TreeText
