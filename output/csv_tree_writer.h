#pragma once

#include "listing/tree_listing_sink.h"
#include "output/encoded_text_stream.h"

/// A folder tree as comma-separated values (RFC 4180) for spreadsheets: the header row
/// `path,folder,name,extension,size,modified,offset,attributes`, then one row per file, rows
/// ended by CR LF.
/// - path: the file's path relative to the root ('/' between parts), as in JSON;
/// - folder: its folder relative to the root, empty for the root;
/// - name: the whole file name (control characters kept, bytes that are not UTF-8 as U+FFFD),
///   never shortened by extension stripping;
/// - extension: what extension stripping would cut, without the full stop;
/// - with details only, else empty: size (bytes); modified, local time "2026-12-15 13:40:28",
///   which spreadsheets read as a date and time; offset, the local offset from UTC at that time
///   ("+01:00", with seconds where it has them); attributes (letters R read-only, H hidden,
///   S system, L link). A size or time that could not be examined is empty.
/// A field holding a comma, a quote, CR or LF is quoted, its quotes doubled. Fields are written
/// as they are: a name starting with '=', '+', '-' or '@' is not altered, so every name reads
/// back intact; a spreadsheet that evaluates such a cell on opening is the reader's to guard.
class CsvTreeWriter : public TreeListingSink
{
public:
    CsvTreeWriter(ListingOutput& output, TextEncoding encoding, const QByteArray& ansiCharset);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;
    Result<void> status() const override { return m_out.status(); }

    /// The field as RFC 4180 writes it.
    static QString Field(QStringView text);

private:
    EncodedTextStream m_out;
    bool m_details = false;
    QString m_folderPrefix;
    QString m_folderField;
    QString m_row; // reused for each row, so its room stays
};
