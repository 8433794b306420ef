/*
 * Draws a tree walk line by line as the calls arrive, so whether an entry is the last of its
 * folder must be known before it is written. Entering a folder records this for its level in
 * m_moreAtLevel, from which writeIndent draws the strokes of the lines below. The file and
 * subfolder counts describe only the folder entered last, so its files must come before its
 * subfolders.
 */
#include "output/drawn_tree_writer.h"

#include "output/tree_text.h"

DrawnTreeWriter::DrawnTreeWriter(ListingOutput& output, TextEncoding encoding,
                                 const QByteArray& ansiCharset)
    : m_out(output, encoding, ansiCharset)
{
    // Strokes are four characters wide in both sets, so the levels line up whichever is chosen.
    if (m_out.holds(u"\u251C\u2500\u2514\u2502"))
        m_strokes = {QStringLiteral("\u251C\u2500\u2500 "), QStringLiteral("\u2514\u2500\u2500 "),
                     QStringLiteral("\u2502   "), QStringLiteral("    ")};
    else
        m_strokes = {QStringLiteral("|-- "), QStringLiteral("`-- "), QStringLiteral("|   "),
                     QStringLiteral("    ")};
}

void DrawnTreeWriter::begin(const TreeWalkHeading& heading)
{
    m_details = heading.options.details;
    m_exactBytes = heading.options.exactBytes;
    m_root = heading.root;
    m_folderTotals = m_details && heading.options.maxDepth != 0;
}

void DrawnTreeWriter::writeIndent(bool last)
{
    for (const bool more : m_moreAtLevel)
        m_out << (more ? m_strokes.through : m_strokes.past);
    m_out << (last ? m_strokes.last : m_strokes.branch);
}

void DrawnTreeWriter::enterFolder(const TreeFolder& folder)
{
    if (folder.depth == 0) {
        m_moreAtLevel.clear();
        m_out << m_root;
    } else {
        // With totals, the parent's closing line comes after its last subfolder.
        const bool last = folder.lastSibling && !m_folderTotals;
        // Drops flags left by deeper folders: at depth 3 the two ancestors' flags stay, the line
        // is drawn with them, and this folder's own flag becomes the third.
        m_moreAtLevel.resize(size_t(folder.depth - 1));
        writeIndent(last);
        m_out << folder.name;
        m_moreAtLevel.push_back(!last);
    }
    if (!folder.problem.isEmpty())
        m_out << u" [" << folder.problem << u"]";
    m_out << u"\r\n";
    m_filesLeft = folder.fileCount;
    m_subfolders = folder.subfolderCount;
}

void DrawnTreeWriter::file(const TreeFile& file)
{
    --m_filesLeft;
    // A file is last only when no file, subfolder or totals line is to follow: of two files
    // without subfolders or totals, the second brings the count to 0.
    writeIndent(!m_folderTotals && m_filesLeft <= 0 && m_subfolders == 0);
    if (m_details)
        m_out << u"[" << TreeText::DetailColumns(file, m_exactBytes) << u"]  ";
    m_out << file.text << u"\r\n";
}

// The totals are known only when the walk leaves the folder: they close its branch.
void DrawnTreeWriter::leaveFolder(const TreeFolder& folder, const FolderTotals& totals)
{
    if (!m_folderTotals || !folder.readable)
        return;
    // Keeps this folder's own flag but none from below it, so the closing line is indented like
    // the folder's entries; for the root no flag remains.
    m_moreAtLevel.resize(size_t(folder.depth));
    writeIndent(true);
    m_out << u"[" << TreeText::FolderFigures(totals, m_exactBytes) << u"]\r\n";
}

void DrawnTreeWriter::finish(const TreeTotals& totals)
{
    m_out << u"\r\n" << TreeText::TreeTotal(totals, m_details, m_exactBytes) << u"\r\n";
    m_out.flush();
}
