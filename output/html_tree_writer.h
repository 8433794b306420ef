#pragma once

#include "listing/tree_listing_sink.h"
#include "output/encoded_text_stream.h"

#include <QHash>

/// A folder tree as one self-contained HTML page (inline style, no scripts) that reads and
/// prints well: the root, mask, options and date at the top; per folder a section headed by its
/// path with a table of its files (name; with details size, modified and attributes), then its
/// count and size; the totals and the folders that could not be read at the end. Every text is
/// escaped; a character the encoding lacks is written as a numeric character reference (a C1
/// control, which a reference cannot stand for, as U+FFFD). The
/// page declares its encoding in <meta charset> ("utf-16" for both UTF-16 forms).
class HtmlTreeWriter : public TreeListingSink
{
public:
    HtmlTreeWriter(ListingOutput& output, TextEncoding encoding, const QByteArray& ansiCharset);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;

    /// The label <meta charset> gets for the encoding.
    static QString CharsetLabel(TextEncoding encoding, const QByteArray& ansiCharset);

private:
    QString escaped(QStringView text);
    bool holds(char32_t character);
    void writeTop(const TreeWalkHeading& heading);
    void closeSection();
    QString counts(qint64 files, const ByteTotal& bytes) const;

    EncodedTextStream m_out;
    QString m_charsetLabel;
    QHash<char32_t, bool> m_held; ///< per character met outside ASCII: the encoding has it
    bool m_details = false;
    bool m_sectionOpen = false;
    qint64 m_sectionFiles = 0;
    ByteTotal m_sectionBytes;
};
