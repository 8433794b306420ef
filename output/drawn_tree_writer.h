#pragma once

#include "listing/tree_listing_sink.h"
#include "output/encoded_text_stream.h"

#include <vector>

/// A folder tree drawn as a printed directory tree: the root on the first line, then each
/// folder's files and subfolders below it, indented with line-drawing characters ("├── ",
/// "└── ", "│   ") where the encoding has them and with "|-- ", "`-- ", "|   " where it does not.
/// Lines end in CR LF. With details, "[yyyy-MM-dd HH:mm  size]" stands before a file's text, and
/// in a walk of subfolders each readable folder's branch ends in a line with its figures, own
/// and with its subfolders ("└── [1 file, 6 B; with subfolders 2 files, 4.9 KiB]", sizes in
/// bytes with exactBytes). A folder that could not be read carries the system's message in
/// brackets. The last line counts the folders below the root and the files.
class DrawnTreeWriter : public TreeListingSink
{
public:
    DrawnTreeWriter(ListingOutput& output, TextEncoding encoding, const QByteArray& ansiCharset);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;
    Result<void> status() const override { return m_out.status(); }

private:
    struct Strokes
    {
        QString branch;  ///< an entry with more after it
        QString last;    ///< the last entry of its folder
        QString through; ///< below an entry with more after it
        QString past;    ///< below the last entry
    };
    void writeIndent(bool last);

    EncodedTextStream m_out;
    Strokes m_strokes;
    bool m_details = false;
    bool m_exactBytes = false;
    bool m_folderTotals = false; ///< each folder's branch closes with its totals
    QString m_root;
    std::vector<bool> m_moreAtLevel; ///< per level below the root: more entries follow there
    int m_filesLeft = 0;
    int m_subfolders = 0;
};
