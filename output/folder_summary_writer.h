#pragma once

#include "listing/folder_summary.h"
#include "output/encoded_text_stream.h"
#include "output/tree_format.h"

/// The folders view: folders alone, each with its own files and bytes and the same with all
/// its subfolders, written when the walk is over (an order by size needs every total). Folders
/// come depth-first, each before its subfolders, ordered as FolderSummaryCollector::ordered.
/// - plain: per folder "FILES  SIZE  ALL-FILES  ALL-SIZE  PATH" in aligned columns, "." for
///   the root, sizes in units unless exactBytes;
/// - tree: the folder names indented by depth, each with its figures;
/// - csv: `path,name,depth,files,bytes,allFiles,allBytes,allFolders,problem`, exact integers;
/// - html: one table, names as text;
/// - json: {"root", "folders": [{"path", "name", "depth", "files", "bytes", "allFiles",
///   "allBytes", "allFolders", "problem"?}], "totals": {"folders", "files", "bytes"}}, UTF-8.
/// PDF is the printed report's (PrintReport with foldersOnly); given here, plain is written.
class FolderSummaryWriter : public FolderSummaryCollector
{
public:
    FolderSummaryWriter(TreeFormat format, ListingOutput& output, TextEncoding encoding,
                        const QByteArray& ansiCharset);

    void finish(const TreeTotals& totals) override;
    Result<void> status() const override { return m_out.status(); }

private:
    QString size(const ByteTotal& bytes) const;
    void writePlain(const std::vector<const FolderSummary*>& folders);
    void writeTree(const std::vector<const FolderSummary*>& folders);
    void writeCsv(const std::vector<const FolderSummary*>& folders);
    void writeHtml(const std::vector<const FolderSummary*>& folders);
    void writeJson(const std::vector<const FolderSummary*>& folders);

    TreeFormat m_format;
    EncodedTextStream m_out;
    TextEncoding m_encoding;
    QByteArray m_ansiCharset;
};
