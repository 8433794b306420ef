#pragma once

#include "listing/tree_listing_sink.h"
#include "output/encoded_text_stream.h"

/// A folder tree as a plain text listing, one line per file ended by CR LF; folders have no
/// line of their own. A line is the file's text as the list shows it, after the path of its
/// folder relative to the root and '/' when the file lies below the root, so a listing of the
/// folder alone is byte for byte the saved listing. With details, the modification time
/// ("yyyy-MM-dd HH:mm") and the size right-aligned come first, two blanks apart; in a walk of
/// subfolders each readable folder then has a line after its files and its subfolders' lines,
/// with blank columns, its path and '/' ("./" for the root) and its figures, own and with its
/// subfolders: "a/  [1 file, 6 B; with subfolders 2 files, 4.9 KiB]".
class PlainTreeWriter : public TreeListingSink
{
public:
    PlainTreeWriter(ListingOutput& output, TextEncoding encoding, const QByteArray& ansiCharset);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;
    Result<void> status() const override { return m_out.status(); }

private:
    EncodedTextStream m_out;
    bool m_details = false;
    bool m_exactBytes = false;
    bool m_folderTotals = false; ///< a line with each folder's totals
    QString m_folderPrefix;
};
