#include "output/tree_text.h"

#include "listing/file_attributes.h"

#include <QLocale>
#include <utility>

namespace TreeText {

namespace {

// Room for sizes below 10 TB; larger ones push the path to the right.
constexpr int SizeWidth = 13;
constexpr int DateWidth = 16; // "yyyy-MM-dd HH:mm"

// Digits of a value of at least zero, zeros before them up to `width`.
void AppendPadded(QString& text, qint64 value, int width)
{
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        text += u'0';
    while (count > 0)
        text += QChar(digits[--count]);
}

void AppendOffset(QString& text, int seconds)
{
    const int magnitude = seconds < 0 ? -seconds : seconds;
    text += seconds < 0 ? u'-' : u'+';
    AppendPadded(text, magnitude / 3600, 2);
    text += u':';
    AppendPadded(text, magnitude / 60 % 60, 2);
    if (magnitude % 60 != 0) {
        text += u':';
        AppendPadded(text, magnitude % 60, 2);
    }
}

QString Offset(int seconds)
{
    QString text;
    AppendOffset(text, seconds);
    return text;
}

void AppendIsoYear(QString& text, int year)
{
    // Qt counts 1 BC as -1; ISO 8601 counts it as 0000.
    const qint64 iso = year < 0 ? qint64(year) + 1 : year;
    if (iso < 0 || iso > 9999)
        text += iso < 0 ? u'-' : u'+';
    AppendPadded(text, iso < 0 ? -iso : iso, 4);
}

} // namespace

QString FolderPrefix(const TreeFolder& folder)
{
    return folder.path.isEmpty() ? QString() : folder.path + u'/';
}

QString IsoYear(int year)
{
    QString text;
    AppendIsoYear(text, year);
    return text;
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

void AppendLocalSecondsAndOffset(QString& text, qint64 msSinceEpoch, QChar between)
{
    // One conversion to local time for both, and the digits placed by hand: a listing writes
    // millions of these.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(msSinceEpoch);
    if (!time.isValid()) { // beyond Qt's dates: as the two functions write it
        text += LocalSeconds(msSinceEpoch) + between + LocalOffset(msSinceEpoch);
        return;
    }
    const QDate date = time.date();
    const QTime clock = time.time();
    AppendIsoYear(text, date.year());
    const std::pair<char16_t, int> parts[] = {{u'-', date.month()},
                                              {u'-', date.day()},
                                              {u' ', clock.hour()},
                                              {u':', clock.minute()},
                                              {u':', clock.second()}};
    for (const auto& [separator, value] : parts) {
        text += separator;
        AppendPadded(text, value, 2);
    }
    text += between;
    AppendOffset(text, time.offsetFromUtc());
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
