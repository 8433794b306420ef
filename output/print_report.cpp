/*
 * Turns a list of texts or a folder walk into a flat list of report rows: headings, entries and
 * summaries. During a walk m_open is the stack of folders entered and not yet left; each item
 * keeps the index of its heading row, so that leaveFolder() can go back and add the totals to it.
 * With folders only, the walk is handed to m_folders instead and the rows are made in finish().
 */
#include "output/print_report.h"

#include "output/tree_text.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>

namespace {

ReportRow problemRow(const QString& problem)
{
    return {ReportRow::Kind::Summary, QLatin1Char('[') + problem + u']', {}, {}};
}

} // namespace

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
    // Folders only counts as a walk of subfolders even at depth 0, so finish() still writes the
    // total.
    m_subfolders = heading.options.maxDepth != 0 || m_foldersOnly;
    m_details = heading.options.details;
    m_exactBytes = heading.options.exactBytes;
    m_open.clear();
    if (m_foldersOnly)
        m_folders.begin(heading);
}

void PrintReport::enterFolder(const TreeFolder& folder)
{
    if (m_foldersOnly) {
        m_folders.enterFolder(folder);
        return;
    }
    if (!m_subfolders)
        return;
    // The parent's files have all been met, so its count goes out before this heading; for the
    // root the stack is empty and nothing is written.
    writeOwnSummary();
    const QString path = folder.path.isEmpty() ? m_root : folder.path;
    // The size is the index of the heading pushed next, so these two pushes keep this order. An
    // unreadable folder starts as summarised and so never gets a count.
    m_open.push_back({m_rows.size(), path, !folder.readable, 0, {}});
    m_rows.push_back({ReportRow::Kind::Heading, path, {}, {}});
    if (!folder.problem.isEmpty())
        m_rows.push_back(problemRow(folder.problem));
}

void PrintReport::file(const TreeFile& file)
{
    if (m_foldersOnly)
        return;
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
    // Without subfolders no folder is opened, so there is nothing to count into.
    if (m_open.empty())
        return;
    // The number of files rises even when the file's bytes are not to be counted.
    ++m_open.back().files;
    if (file.counted)
        m_open.back().bytes += file.size;
}

// A folder's own count stands under its own files, before its first subfolder, labelled with
// the folder, since its subfolders' rows follow.
void PrintReport::writeOwnSummary()
{
    // Asked at each direct subfolder and again on leaving, the flag keeps it to one count: a
    // readable folder with three subfolders is asked four times and writes once.
    if (m_open.empty() || m_open.back().summarised)
        return;
    OpenFolder& folder = m_open.back();
    folder.summarised = true;
    m_rows.push_back(ownSummary(folder.path, folder.files, folder.bytes));
}

void PrintReport::leaveFolder(const TreeFolder& folder, const FolderTotals& totals)
{
    if (m_foldersOnly) {
        m_folders.leaveFolder(folder, totals);
        return;
    }
    if (!m_subfolders)
        return;
    writeOwnSummary();
    // Known only now, and laid out with the whole report: beside the folder's heading.
    m_rows[m_open.back().heading].text = headingText(m_open.back().path, totals);
    m_open.pop_back();
}

ReportRow PrintReport::ownSummary(const QString& path, qint64 files, const ByteTotal& bytes) const
{
    return {
        ReportRow::Kind::Summary, QObject::tr("%1: %2").arg(path, countText(files, bytes)), {}, {}};
}

QString PrintReport::headingText(const QString& path, const FolderTotals& totals) const
{
    // Without subfolders the totals would only repeat the folder's own count.
    if (totals.allFolders == 0)
        return path;
    return QObject::tr("%1 (with subfolders: %2)")
        .arg(path, countText(totals.allFiles, totals.allBytes));
}

// Every folder's figures are known only now, and so is their order (by size when asked), which
// the folders view takes from the collector as every other format does.
void PrintReport::writeFolders()
{
    for (const FolderSummary* folder : m_folders.ordered()) {
        const QString path = folder->path.isEmpty() ? m_root : folder->path;
        m_rows.push_back({ReportRow::Kind::Heading, headingText(path, folder->totals), {}, {}});
        if (!folder->problem.isEmpty())
            m_rows.push_back(problemRow(folder->problem));
        // An unreadable folder keeps its heading and problem but gets no count, as in
        // enterFolder().
        if (folder->readable)
            m_rows.push_back(ownSummary(path, folder->totals.files, folder->totals.bytes));
    }
}

void PrintReport::finish(const TreeTotals& totals)
{
    if (m_foldersOnly) {
        m_folders.finish(totals);
        writeFolders();
    }
    // A walk of one folder alone ends with its entry rows and no total.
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
    // A sum too large for 64 bits cannot go through QLocale, so ByteTotal writes its digits
    // itself.
    const QString exact =
        bytes.fitsInt64() ? QLocale().toString(bytes.toInt64()) : bytes.toString();
    if (m_exactBytes)
        return text + QObject::tr(", %1 bytes").arg(exact);
    return text + QObject::tr(", %1 (%2 bytes)").arg(TreeText::Units(bytes), exact);
}
