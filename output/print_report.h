#pragma once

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
/// subfolders a heading per folder, its files, its count and size, and the totals at the end.
/// A folder that could not be read shows the system's message under its heading.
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
    QString countText(qint64 files, const ByteTotal& bytes) const;

    std::vector<ReportRow> m_rows;
    QString m_root;
    bool m_subfolders = false;
    bool m_details = false;
};
