#include "output/plain_tree_writer.h"

#include "output/tree_text.h"

PlainTreeWriter::PlainTreeWriter(ListingOutput& output, TextEncoding encoding,
                                 const QByteArray& ansiCharset)
    : m_out(output, encoding, ansiCharset)
{
}

void PlainTreeWriter::begin(const TreeWalkHeading& heading)
{
    m_details = heading.options.details;
    m_exactBytes = heading.options.exactBytes;
    m_folderTotals = m_details && heading.options.maxDepth != 0;
}

void PlainTreeWriter::enterFolder(const TreeFolder& folder)
{
    // A folder's files all come before its subfolders, so one prefix at a time does.
    m_folderPrefix = TreeText::FolderPrefix(folder);
}

void PlainTreeWriter::file(const TreeFile& file)
{
    if (m_details)
        m_out << TreeText::DetailColumns(file, m_exactBytes) << QLatin1StringView("  ");
    m_out << m_folderPrefix << file.text << QLatin1StringView("\r\n");
}

// Known only when the walk leaves the folder, so after its subfolders' lines, as du writes them.
void PlainTreeWriter::leaveFolder(const TreeFolder& folder, const FolderTotals& totals)
{
    if (!m_folderTotals || !folder.readable)
        return;
    m_out << TreeText::BlankDetailColumns() << QLatin1StringView("  ")
          << (folder.path.isEmpty() ? QStringLiteral("./") : TreeText::FolderPrefix(folder))
          << QLatin1StringView("  [") << TreeText::FolderFigures(totals, m_exactBytes)
          << QLatin1StringView("]\r\n");
}

void PlainTreeWriter::finish(const TreeTotals&)
{
    m_out.flush();
}
