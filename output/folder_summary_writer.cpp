/*
 * Writes the folders of a finished walk in one of five layouts. Nothing goes out while the walk
 * runs: finish() lets the base class take the totals, fetches the folders in order and passes them
 * to the function for the format. These functions send text to m_out, which encodes it. Errors are
 * not checked on the way; they stay in the stream, where status() reads them.
 */
#include "output/folder_summary_writer.h"

#include "output/csv_tree_writer.h"
#include "output/html_escaper.h"
#include "output/html_tree_writer.h"
#include "output/json_tree_writer.h"
#include "output/tree_text.h"

namespace {

// Least widths, not limits: arg() pads on the left, so 42 files give seven spaces and 42, while a
// number longer than nine digits is written whole and pushes its row out of line.
constexpr int CountWidth = 9;
constexpr int SizeWidth = 13;

// The root's path is empty. Plain text and HTML show it as a dot, while CSV and JSON take
// folder.path directly.
QString shownPath(const FolderSummary& folder)
{
    return folder.path.isEmpty() ? QStringLiteral(".") : folder.path;
}

} // namespace

// JSON ignores the encoding asked for and goes out as UTF-8 without a mark. m_encoding still keeps
// the requested one, which matters to HTML alone, whose charset label must name the encoding the
// stream uses.
FolderSummaryWriter::FolderSummaryWriter(TreeFormat format, ListingOutput& output,
                                         TextEncoding encoding, const QByteArray& ansiCharset)
    : m_format(format),
      m_out(output, format == TreeFormat::Json ? TextEncoding::Utf8 : encoding, ansiCharset,
            format == TreeFormat::Json ? EncodedTextStream::Mark::None
                                       : EncodedTextStream::Mark::AsEncoding),
      m_encoding(encoding), m_ansiCharset(ansiCharset)
{
}

void FolderSummaryWriter::finish(const TreeTotals& totals)
{
    // Comes first, because an order by size needs the final totals.
    FolderSummaryCollector::finish(totals);
    const std::vector<const FolderSummary*> folders = ordered();
    switch (m_format) {
    case TreeFormat::Plain:
    case TreeFormat::Pdf:
        writePlain(folders);
        break;
    case TreeFormat::Tree:
        writeTree(folders);
        break;
    case TreeFormat::Csv:
        writeCsv(folders);
        break;
    case TreeFormat::Html:
        writeHtml(folders);
        break;
    case TreeFormat::Json:
        writeJson(folders);
        break;
    }
    // The stream gathers text before encoding it, so without this call the last part would stay in
    // memory and status() could miss its failure.
    m_out.flush();
}

QString FolderSummaryWriter::size(const ByteTotal& bytes) const
{
    return TreeText::Size(bytes, heading().options.exactBytes);
}

void FolderSummaryWriter::writePlain(const std::vector<const FolderSummary*>& folders)
{
    for (const FolderSummary* folder : folders) {
        const FolderTotals& t = folder->totals;
        // The path follows the formatted figures and does not go through arg(), so a %1 in a
        // folder name stays as it is; being last, it also needs no width.
        m_out << QStringLiteral("%1  %2  %3  %4  ")
                     .arg(t.files, CountWidth)
                     .arg(size(t.bytes), SizeWidth)
                     .arg(t.allFiles, CountWidth)
                     .arg(size(t.allBytes), SizeWidth)
              << shownPath(*folder) << QLatin1StringView("\r\n");
    }
}

void FolderSummaryWriter::writeTree(const std::vector<const FolderSummary*>& folders)
{
    for (const FolderSummary* folder : folders) {
        // Two spaces a level: depth 3 is indented by six. The root takes its name from the
        // heading.
        m_out << QString(2 * folder->depth, u' ')
              << (folder->depth == 0 ? heading().root : folder->name) << QLatin1StringView("  [")
              << TreeText::FolderFigures(folder->totals, heading().options.exactBytes) << u"]";
        // For a loop the fixed words replace the folder's problem text.
        if (folder->loop)
            m_out << QLatin1StringView("  [File system loop detected]");
        else if (!folder->problem.isEmpty())
            m_out << QLatin1StringView("  [") << folder->problem << u"]";
        m_out << QLatin1StringView("\r\n");
    }
    m_out << u"\r\n"
          << TreeText::TreeTotal(totals(), true, heading().options.exactBytes) << u"\r\n";
}

void FolderSummaryWriter::writeCsv(const std::vector<const FolderSummary*>& folders)
{
    // Only the three text columns go through Field(); the others are plain digits, which hold no
    // comma or quote.
    m_out << QLatin1StringView(
        "path,name,depth,files,bytes,allFiles,allBytes,allFolders,problem\r\n");
    for (const FolderSummary* folder : folders) {
        const FolderTotals& t = folder->totals;
        m_out << CsvTreeWriter::Field(folder->path) << u"," << CsvTreeWriter::Field(folder->name)
              << u"," << QString::number(folder->depth) << u"," << QString::number(t.files) << u","
              << t.bytes.toString() << u"," << QString::number(t.allFiles) << u","
              << t.allBytes.toString() << u"," << QString::number(t.allFolders) << u","
              << CsvTreeWriter::Field(folder->problem) << QLatin1StringView("\r\n");
    }
}

void FolderSummaryWriter::writeHtml(const std::vector<const FolderSummary*>& folders)
{
    HtmlEscaper escape(m_out);
    const QString root = escape.markup(heading().root);
    m_out << u"<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\""
          << HtmlTreeWriter::CharsetLabel(m_encoding, m_ansiCharset)
          << u"\">\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             u"style-src 'unsafe-inline'\">\n<title>Folders in "
          << root
          << u"</title>\n<style>td.n{text-align:right}td,th{padding:0 .5em}</style>\n</head>\n"
             u"<body>\n<h1>Folders in "
          << root
          << u"</h1>\n<table>\n<tr><th>Folder<th>Files<th>Size<th>With subfolders: files"
             u"<th>Size\n";
    for (const FolderSummary* folder : folders) {
        const FolderTotals& t = folder->totals;
        // The title attributes hold the exact bytes and can go without quotes because they are
        // digits alone; the cell shows size(), which follows exactBytes.
        m_out << u"<tr><td>" << escape.markup(shownPath(*folder)) << u"<td class=n>"
              << QString::number(t.files) << u"<td class=n title=" << t.bytes.toString() << u">"
              << size(t.bytes) << u"<td class=n>" << QString::number(t.allFiles)
              << u"<td class=n title=" << t.allBytes.toString() << u">" << size(t.allBytes)
              << u"\n";
    }
    m_out << u"</table>\n</body>\n</html>\n";
}

void FolderSummaryWriter::writeJson(const std::vector<const FolderSummary*>& folders)
{
    m_out << u"{\"root\": " << JsonTreeWriter::String(heading().root) << u",\n \"folders\": [";
    bool first = true;
    for (const FolderSummary* folder : folders) {
        const FolderTotals& t = folder->totals;
        // The comma is written before an entry, not after it, so the last folder leaves none
        // behind.
        m_out << (first ? u"\n  {\"path\": " : u",\n  {\"path\": ")
              << JsonTreeWriter::String(folder->path) << u", \"name\": "
              << JsonTreeWriter::String(folder->name) << u", \"depth\": "
              << QString::number(folder->depth) << u", \"files\": " << QString::number(t.files)
              << u", \"bytes\": " << t.bytes.toString() << u", \"allFiles\": "
              << QString::number(t.allFiles) << u", \"allBytes\": " << t.allBytes.toString()
              << u", \"allFolders\": " << QString::number(t.allFolders);
        if (!folder->problem.isEmpty())
            m_out << u", \"problem\": " << JsonTreeWriter::String(folder->problem);
        m_out << u"}";
        first = false;
    }
    const TreeTotals& walked = totals();
    m_out << u"],\n \"totals\": {\"folders\": " << QString::number(walked.folders)
          << u", \"files\": " << QString::number(walked.files) << u", \"bytes\": "
          << walked.bytes.toString() << u"}}\n";
}
