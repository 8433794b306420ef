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
    m_foldersOnly = heading.options.foldersOnly;
    m_subfolders = heading.options.maxDepth != 0 || m_foldersOnly;
    m_details = heading.options.details;
    m_exactBytes = heading.options.exactBytes;
    m_open.clear();
}

void PrintReport::enterFolder(const TreeFolder& folder)
{
    if (!m_subfolders)
        return;
    writeOwnSummary();
    const QString path = folder.path.isEmpty() ? m_root : folder.path;
    m_open.push_back({m_rows.size(), path, !folder.readable, 0, {}});
    m_rows.push_back({ReportRow::Kind::Heading, path, {}, {}});
    if (!folder.problem.isEmpty())
        m_rows.push_back(
            {ReportRow::Kind::Summary, QLatin1Char('[') + folder.problem + u']', {}, {}});
}

void PrintReport::file(const TreeFile& file)
{
    if (m_foldersOnly) {
        count(file);
        return;
    }
    ReportRow row{ReportRow::Kind::Entry, file.text.toString(), {}, {}};
    if (m_details) {
        // What could not be examined stays blank.
        if (file.size >= 0)
            row.size = m_exactBytes ? QLocale().toString(file.size) : TreeText::Units(file.size);
        if (file.modifiedMs != TreeFile::NoDate)
            row.date = TreeText::LocalMinutes(file.modifiedMs);
    }
    m_rows.push_back(std::move(row));
    count(file);
}

void PrintReport::count(const TreeFile& file)
{
    if (m_open.empty())
        return;
    ++m_open.back().files;
    if (file.counted)
        m_open.back().bytes += file.size;
}

// A folder's own count stands under its own files, before its first subfolder, labelled with
// the folder, since its subfolders' rows follow.
void PrintReport::writeOwnSummary()
{
    if (m_open.empty() || m_open.back().summarised)
        return;
    OpenFolder& folder = m_open.back();
    folder.summarised = true;
    m_rows.push_back({ReportRow::Kind::Summary,
                      QObject::tr("%1: %2").arg(folder.path, countText(folder.files, folder.bytes)),
                      {},
                      {}});
}

void PrintReport::leaveFolder(const TreeFolder&, const FolderTotals& totals)
{
    if (!m_subfolders)
        return;
    writeOwnSummary();
    // Known only now, and laid out with the whole report: beside the folder's heading.
    if (totals.allFolders > 0)
        m_rows[m_open.back().heading].text =
            QObject::tr("%1 (with subfolders: %2)")
                .arg(m_open.back().path, countText(totals.allFiles, totals.allBytes));
    m_open.pop_back();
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
    if (!m_details)
        return text;
    const QString exact =
        bytes.fitsInt64() ? QLocale().toString(bytes.toInt64()) : bytes.toString();
    if (m_exactBytes)
        return text + QObject::tr(", %1 bytes").arg(exact);
    return text + QObject::tr(", %1 (%2 bytes)").arg(TreeText::Units(bytes), exact);
}
