#pragma once

#include "listing/folder_summary.h"
#include "listing/tree_listing_sink.h"

#include <QStringList>
#include <vector>

/// One row of a printed listing.
struct ReportRow
{
    enum class Kind
    {
        Entry,   ///< a file: its text, and with details its size and date
        Heading, ///< a folder's path, before its files
        Summary  ///< a folder's count and size, or the totals at the end
    };
    Kind kind = Kind::Entry;
    QString text;
    QString size; ///< with details only
    QString date; ///< with details only
};

/// Collects a walk as the rows of a printed listing: without subfolders its files only; with
/// subfolders a heading per folder (with the count and size of everything below it when it has
/// subfolders), its files, then its own count and size labelled with the folder, and the grand
/// total alone at the end. Sizes are in units, totals with the exact bytes beside them. A folder
/// that could not be read shows the system's message under its heading. With foldersOnly, the
/// folders alone (headings, counts and totals, no files), written when the walk is over in the
/// folders view's order (FolderSummaryCollector::ordered: by size when asked).
class PrintReport : public TreeListingSink
{
public:
    /// The rows of today's print: one entry per text.
    static std::vector<ReportRow> FromTexts(const QStringList& texts);

    const std::vector<ReportRow>& rows() const { return m_rows; }
    std::vector<ReportRow> takeRows() { return std::move(m_rows); }

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;

private:
    // A folder entered and not yet left.
    struct OpenFolder
    {
        size_t heading; // its row
        QString path;
        bool summarised; // its own count is written; an unreadable folder has none
        qint64 files;
        ByteTotal bytes;
    };

    QString countText(qint64 files, const ByteTotal& bytes) const;
    QString headingText(const QString& path, const FolderTotals& totals) const;
    ReportRow ownSummary(const QString& path, qint64 files, const ByteTotal& bytes) const;
    void writeOwnSummary();
    void writeFolders();
    void count(const TreeFile& file);

    std::vector<ReportRow> m_rows;
    QString m_root;
    bool m_foldersOnly = false; // headings and counts, no file rows
    bool m_subfolders = false;
    bool m_details = false;
    bool m_exactBytes = false;
    std::vector<OpenFolder> m_open;
    FolderSummaryCollector m_folders; // the folders view's folders, with foldersOnly
};
