#pragma once

#include "listing/tree_listing_sink.h"
#include "output/encoded_text_stream.h"
#include "output/html_escaper.h"
#include "output/spilled_text.h"

#include <vector>

/// A folder tree as one self-contained catalogue page, written as the walk goes. Without
/// scripts the whole listing reads as markup inside <noscript>: per folder its path as an
/// anchored heading, a table of its files (name; with details size in units with the exact
/// bytes as title, local time, attribute letters), its count and, after its subfolders, its
/// totals with them; then the totals, the folders that could not be read and a list of links
/// to every folder. For the inline script the same data is in JSON blocks: one per folder
/// (parent, name, problem), its files in blocks of a thousand, its totals when the walk
/// leaves it. The script draws the folder tree, one folder at a time, the search and the
/// sorting. A Content-Security-Policy lets only that script run and nothing load.
class HtmlTreeWriter : public TreeListingSink
{
public:
    HtmlTreeWriter(ListingOutput& output, TextEncoding encoding, const QByteArray& ansiCharset);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;
    Result<void> status() const override { return m_out.status(); }

    /// The label <meta charset> gets for the encoding.
    static QString CharsetLabel(TextEncoding encoding, const QByteArray& ansiCharset);
    /// Bytes in IEC units as the page shows them: "512 bytes", "1.4 MiB".
    static QString SizeText(const ByteTotal& bytes);

private:
    void writeTop(const TreeWalkHeading& heading);
    void listFolder(const TreeFolder& folder, const QString& id);
    void startChunk();
    void endChunk();
    void closeSection();
    QString counts(qint64 files, const ByteTotal& bytes) const;

    EncodedTextStream m_out;
    HtmlEscaper m_escape;
    SpilledText m_folderLinks; ///< the list of links to every folder, written at the end
    QString m_charsetLabel;
    bool m_details = false;
    std::vector<qint64> m_openFolders; ///< indexes of the folders being walked, by depth
    qint64 m_folderCount = 0;
    bool m_sectionOpen = false;
    qint64 m_sectionFiles = 0;
    ByteTotal m_sectionBytes;
    int m_chunkFiles = 0;
    QString m_chunk; ///< the JSON entries of the current block of files
};
