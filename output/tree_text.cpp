#include "output/tree_text.h"

#include "listing/file_attributes.h"
#include "listing/strip_file_ext.h"

namespace TreeText {

namespace {

// Room for sizes below 10 TB; larger ones push the path to the right.
constexpr int SizeWidth = 13;

} // namespace

QString FolderPrefix(const TreeFolder& folder)
{
    return folder.path.isEmpty() ? QString() : folder.path + u'/';
}

QString IsoTime(const QDateTime& time)
{
    const int offset = time.offsetFromUtc() / 60;
    const int minutes = offset < 0 ? -offset : offset;
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString IsoTime(qint64 msSinceEpoch)
{
    return IsoTime(QDateTime::fromMSecsSinceEpoch(msSinceEpoch));
}

QString DetailColumns(const TreeFile& file)
{
    return QDateTime::fromMSecsSinceEpoch(file.modifiedMs)
               .toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
           QStringLiteral("  %1").arg(file.size, SizeWidth);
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

QStringView Extension(QStringView name)
{
    const qsizetype kept = StrippedLength(name);
    return kept < name.size() ? name.mid(kept + 1) : QStringView();
}

QString Counted(qint64 count, const char* singular, const char* plural)
{
    return QString::number(count) + u' ' + QLatin1StringView(count == 1 ? singular : plural);
}

} // namespace TreeText
