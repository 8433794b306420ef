#include "output/print_report.h"

#include "output/tree_text.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>

std::vector<ReportRow> PrintReport::FromTexts(const QStringList& texts)
{
    std::vector<ReportRow> rows;
    rows.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        rows.push_back({ReportRow::Kind::Entry, text, {}, {}});
    return rows;
}

void PrintReport::begin(const TreeWalkHeading& heading)
{
    m_root = heading.root;
    m_subfolders = heading.options.maxDepth != 0;
    m_details = heading.options.details;
}

void PrintReport::enterFolder(const TreeFolder& folder)
{
    if (!m_subfolders)
        return;
    const QString path = folder.path.isEmpty() ? m_root : folder.path;
    m_rows.push_back({ReportRow::Kind::Heading, path, {}, {}});
    if (!folder.problem.isEmpty())
        m_rows.push_back(
            {ReportRow::Kind::Summary, QLatin1Char('[') + folder.problem + u']', {}, {}});
}

void PrintReport::file(const TreeFile& file)
{
    ReportRow row{ReportRow::Kind::Entry, file.text.toString(), {}, {}};
    if (m_details) {
        // What could not be examined stays blank.
        if (file.size >= 0)
            row.size = QLocale().toString(file.size);
        if (file.modifiedMs != TreeFile::NoDate)
            row.date = TreeText::LocalMinutes(file.modifiedMs);
    }
    m_rows.push_back(std::move(row));
}

void PrintReport::leaveFolder(const TreeFolder& folder, const FolderTotals& totals)
{
    if (m_subfolders && folder.readable)
        m_rows.push_back({ReportRow::Kind::Summary, countText(totals.files, totals.bytes), {}, {}});
}

void PrintReport::finish(const TreeTotals& totals)
{
    if (!m_subfolders)
        return;
    const QString folders = totals.folders == 1 ? QObject::tr("1 folder")
                                                : QObject::tr("%1 folders").arg(totals.folders);
    m_rows.push_back(
        {ReportRow::Kind::Summary,
         QObject::tr("Total: %1, %2").arg(folders, countText(totals.files, totals.bytes)),
         {},
         {}});
}

QString PrintReport::countText(qint64 files, const ByteTotal& bytes) const
{
    QString text = files == 1 ? QObject::tr("1 file") : QObject::tr("%1 files").arg(files);
    if (m_details)
        text +=
            QObject::tr(", %1 bytes")
                .arg(bytes.fitsInt64() ? QLocale().toString(bytes.toInt64()) : bytes.toString());
    return text;
}
