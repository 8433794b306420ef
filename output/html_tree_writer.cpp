/*
 * Writes the catalogue page while the walk goes on, giving the data twice: as markup for readers
 * without scripts and as JSON blocks for the script. The calls must come in walk order: begin()
 * first, then enterFolder(), file() and leaveFolder() nested as the folders are, and finish()
 * last. Table rows go straight to m_out, while the matching JSON entries wait in m_chunk until
 * endChunk() writes them after the table. closeSection() ends a folder's own files before the page
 * goes on to something else.
 */
#include "output/html_tree_writer.h"

#include "output/catalogue_assets.h"
#include "output/tree_text.h"

#include <QCryptographicHash>
#include <QLocale>
#include <cmath>

namespace {

constexpr int ChunkSize = 1000;
// JavaScript numbers are doubles, which hold every integer only up to 2^53; jsonSize() writes a
// larger size as a quoted string, so that no digit is lost.
constexpr qint64 LargestExactDouble = qint64(1) << 53;
// Deeper folders in the list of links are indented no further.
constexpr int DeepestIndent = 40;

QLatin1StringView script()
{
    // The array's last byte, its terminator, is left out: the hash and the page must both have
    // exactly the script's text.
    return QLatin1StringView(reinterpret_cast<const char*>(CatalogueScript),
                             qsizetype(sizeof(CatalogueScript)) - 1);
}

// Only the page's own script may run, and nothing may be loaded from anywhere.
QString securityPolicy()
{
    // The browser hashes the text of the script element and compares it with this value, so
    // finish() has to write script() with nothing added, not even a line break.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(script()), QCryptographicHash::Sha256);
    return QStringLiteral("default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-") +
           QString::fromLatin1(hash.toBase64()) + u'\'';
}

QString subfolderText(int maxDepth)
{
    if (maxDepth < 0)
        return QStringLiteral("all");
    return maxDepth == 0 ? QStringLiteral("none") : QStringLiteral("%1 levels").arg(maxDepth);
}

QString seconds(qint64 ms)
{
    // Rounds down, also before 1970, where integer division would round towards zero: -1500 ms
    // gives -1 with remainder -500, so the result is -2.
    return QString::number(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
}

QString jsonSize(qint64 size)
{
    if (size < 0)
        return QStringLiteral("null");
    const QString digits = QString::number(size);
    return size > LargestExactDouble ? u'"' + digits + u'"' : digits;
}

ByteTotal bytesOf(qint64 size)
{
    ByteTotal total;
    total += size;
    return total;
}

QLatin1StringView flag(bool value)
{
    return value ? QLatin1StringView("1") : QLatin1StringView("0");
}

} // namespace

HtmlTreeWriter::HtmlTreeWriter(ListingOutput& output, TextEncoding encoding,
                               const QByteArray& ansiCharset)
    : m_out(output, encoding, ansiCharset), m_escape(m_out),
      m_charsetLabel(CharsetLabel(encoding, ansiCharset))
{
}

QString HtmlTreeWriter::CharsetLabel(TextEncoding encoding, const QByteArray& ansiCharset)
{
    if (encoding == TextEncoding::Unicode || encoding == TextEncoding::BigEndianUnicode)
        return QStringLiteral("utf-16");
    return QString::fromLatin1(CharsetOf(encoding, ansiCharset)).toLower();
}

QString HtmlTreeWriter::SizeText(const ByteTotal& bytes)
{
    // 2^63 bytes no longer fit; divided by 2^60 they give 8.0 EiB.
    if (bytes.fitsInt64())
        return QLocale::c().formattedDataSize(bytes.toInt64(), 1, QLocale::DataSizeIecFormat);
    // Past 2^63 bytes, in the largest unit Qt knows.
    return QString::number(bytes.toDouble() / std::ldexp(1.0, 60), 'f', 1) + QStringLiteral(" EiB");
}

void HtmlTreeWriter::begin(const TreeWalkHeading& heading)
{
    m_details = heading.options.details;
    writeTop(heading);
}

void HtmlTreeWriter::writeTop(const TreeWalkHeading& heading)
{
    const TreeWalkOptions& options = heading.options;
    const QString root = m_escape.markup(heading.root);
    m_out << u"<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"" << m_charsetLabel
          << u"\">\n<meta http-equiv=\"Content-Security-Policy\" content=\"" << securityPolicy()
          << u"\">\n<meta name=\"viewport\" content=\"width=device-width\">\n<title>Files in "
          << root << u"</title>\n<style>"
          << QLatin1StringView(reinterpret_cast<const char*>(CatalogueStyle))
          << u"</style>\n</head>\n<body>\n<header>\n<h1>Files in " << root << u"</h1>\n<dl>\n"
          << u"<dt>Folder</dt><dd>" << root << u"</dd>\n<dt>Mask</dt><dd>"
          << m_escape.markup(options.mask) << u"</dd>\n<dt>Subfolders</dt><dd>"
          << subfolderText(options.maxDepth) << u"</dd>\n<dt>Generated</dt><dd>"
          << TreeText::IsoTime(heading.generated) << u"</dd>\n</dl>\n";
    if (m_details)
        m_out << u"<p class=\"legend\">Attributes: R read-only, H hidden, S system, "
                 u"L symbolic link</p>\n";
    // With details a file's entry is an array of four values, without them just its name; this
    // block says which.
    m_out << u"</header>\n<script type=\"application/json\" id=\"meta\">{\"root\":"
          << m_escape.json(heading.root) << u",\"details\":" << (m_details ? u"true" : u"false")
          << u"}</script>\n<div id=\"app\" hidden></div>\n<noscript><p><a href=\"#folders\">"
             u"Folders</a> \u00B7 <a href=\"#totals\">Totals</a></p></noscript>\n";
}

void HtmlTreeWriter::enterFolder(const TreeFolder& folder)
{
    // Must come before any output here: a table of the previous folder may still be open.
    closeSection();
    const qint64 index = m_folderCount++;
    // Cutting the list to this depth leaves just the ancestors, so the last one is the parent, and
    // the root gets -1. With 0 and 4 in the list, a new folder at depth 1 drops 4 and has parent
    // 0. A folder must be entered after its parent; a skipped depth would fill the gap with index
    // 0.
    m_openFolders.resize(size_t(folder.depth));
    const qint64 parent = m_openFolders.empty() ? -1 : m_openFolders.back();
    m_openFolders.push_back(index);

    const QString id = QStringLiteral("d%1").arg(index);
    const QString path = folder.path.isEmpty() ? QStringLiteral(".") : m_escape.markup(folder.path);
    m_out << u"<noscript><h2 id=\"" << id << u"\">" << path << u"</h2>";
    if (!folder.problem.isEmpty())
        m_out << (folder.loop ? u"<p class=\"loop\">" : u"<p class=\"problem\">")
              << m_escape.markup(folder.problem) << u"</p>";
    m_out << u"</noscript>\n<script type=\"application/json\" class=\"f\">["
          << QString::number(parent) << u"," << m_escape.json(folder.name) << u","
          << m_escape.json(folder.problem) << u"," << flag(folder.loop) << u","
          << flag(folder.readable) << u"]</script>\n";

    listFolder(folder, id);
    // An unreadable folder gets no count, since closeSection() writes one only for an open
    // section.
    m_sectionOpen = folder.readable;
    m_sectionFiles = 0;
    m_sectionBytes = {};
}

// Its link in the list at the end, indented by depth.
void HtmlTreeWriter::listFolder(const TreeFolder& folder, const QString& id)
{
    m_folderLinks.append(
        QStringLiteral("<li style=\"margin-left:%1em\"><a href=\"#%2\">%3</a>\n")
            .arg(qMin(folder.depth, DeepestIndent))
            .arg(id, folder.path.isEmpty() ? QStringLiteral(".") : m_escape.markup(folder.name)));
}

void HtmlTreeWriter::startChunk()
{
    m_out << u"<noscript><table>";
    // Column titles stand above a folder's first block only, so file() has to call this before it
    // raises m_sectionFiles.
    if (m_sectionFiles == 0) {
        m_out << u"<thead><tr><th>Name";
        if (m_details)
            m_out << u"<th>Size<th>Modified<th>Attributes";
        m_out << u"</thead>";
    }
    m_out << u"<tbody>\n";
    m_chunk.resize(0);
}

void HtmlTreeWriter::endChunk()
{
    // m_chunkFiles also tells whether a table is open; at zero there is nothing to close.
    if (m_chunkFiles == 0)
        return;
    m_chunkFiles = 0;
    m_out << u"</tbody></table></noscript>\n<script type=\"application/json\" class=\"c\">["
          << m_chunk << u"]</script>\n";
}

void HtmlTreeWriter::file(const TreeFile& file)
{
    if (m_chunkFiles == 0)
        startChunk();
    // The first file of a block sees 0 and writes no comma; later ones see 1 or more and do.
    if (m_chunkFiles++ > 0)
        m_chunk += u',';
    ++m_sectionFiles;
    const QString name = m_escape.json(file.text);
    m_out << u"<tr><td>" << m_escape.markup(file.text);
    if (!m_details) {
        m_chunk += name;
    } else {
        // A file that is not counted still gets its row and size but adds nothing to the folder's
        // bytes.
        if (file.counted)
            m_sectionBytes += file.size;
        const bool dated = file.modifiedMs != TreeFile::NoDate;
        // What could not be examined is left empty.
        if (file.size < 0)
            m_out << u"<td class=n>";
        else
            m_out << u"<td class=n title=" << QString::number(file.size) << u">"
                  << SizeText(bytesOf(file.size));
        m_out << u"<td>" << (dated ? TreeText::LocalMinutes(file.modifiedMs) : QString()) << u"<td>"
              << TreeText::AttributeLetters(file);
        // The three lowest attribute bits pass unchanged and a link adds 8, so attributes 1 on a
        // link give 9.
        const quint32 bits = (file.attributes & 7u) | (file.symlink ? 8u : 0u);
        m_chunk += u'[' + name + u',' + jsonSize(file.size) + u',' +
                   (dated ? seconds(file.modifiedMs) : QStringLiteral("null")) + u',' +
                   QString::number(bits) + u']';
    }
    m_out << u"\n";
    // 2500 files make blocks of 1000, 1000 and 500; the last is ended by closeSection().
    if (m_chunkFiles == ChunkSize)
        endChunk();
}

QString HtmlTreeWriter::counts(qint64 files, const ByteTotal& bytes) const
{
    QString text = TreeText::Counted(files, "file", "files");
    if (!m_details)
        return text;
    const QString units = SizeText(bytes);
    const QString exact = TreeText::Counted(bytes, "byte", "bytes");
    // Written once when the units and the exact count read the same.
    return text + QLatin1StringView(", ") +
           (units == exact ? exact : units + QLatin1StringView(" (") + exact + u')');
}

// A folder's own files end where its first subfolder or the next folder begins.
void HtmlTreeWriter::closeSection()
{
    endChunk();
    // The flag prevents a second count: leaveFolder() of a parent comes after its first subfolder
    // has already closed the parent's section.
    if (!m_sectionOpen)
        return;
    m_sectionOpen = false;
    m_out << u"<noscript><p class=\"count\">" << counts(m_sectionFiles, m_sectionBytes)
          << u"</p></noscript>\n";
}

void HtmlTreeWriter::leaveFolder(const TreeFolder& folder, const FolderTotals& totals)
{
    closeSection();
    // The index must be read before the list is cut, which drops this folder.
    const qint64 index = m_openFolders.at(size_t(folder.depth));
    m_openFolders.resize(size_t(folder.depth));
    // Without subfolders this line would repeat the folder's own count.
    if (folder.readable && totals.allFolders > 0)
        m_out << u"<noscript><p class=\"sum\">"
              << (folder.path.isEmpty() ? QStringLiteral(".") : m_escape.markup(folder.path))
              << u" with subfolders: " << TreeText::Counted(totals.allFolders, "folder", "folders")
              << u", " << counts(totals.allFiles, totals.allBytes) << u"</p></noscript>\n";
    // Byte totals are strings whatever their size, as a sum may pass 2^53. The index ties the
    // block to its folder, since the blocks of subfolders stand between.
    m_out << u"<script type=\"application/json\" class=\"t\">[" << QString::number(index) << u","
          << QString::number(totals.files) << u",\"" << totals.bytes.toString() << u"\","
          << QString::number(totals.allFiles) << u",\"" << totals.allBytes.toString() << u"\","
          << QString::number(totals.allFolders) << u"]</script>\n";
}

void HtmlTreeWriter::finish(const TreeTotals& totals)
{
    closeSection();
    m_out << u"<noscript><section id=\"totals\">\n<h2>Totals</h2>\n<p>"
          << TreeText::Counted(totals.folders, "folder", "folders") << u", "
          << counts(totals.files, totals.bytes) << u"</p>\n";
    if (!totals.problems.empty()) {
        m_out << u"<h2>Folders that could not be read</h2>\n<ul class=\"problem\">\n";
        for (const TreeProblem& problem : totals.problems)
            m_out << u"<li>" << m_escape.markup(problem.path) << u": "
                  << m_escape.markup(problem.message) << u"</li>\n";
        m_out << u"</ul>\n";
    }
    m_out << u"</section>\n<nav id=\"folders\">\n<h2>Folders</h2>\n<ul>\n";
    m_folderLinks.copyTo(m_out);
    // The script comes last, so that all data blocks are in the page when it runs.
    m_out << u"</ul>\n</nav></noscript>\n<script>" << script() << u"</script>\n</body>\n</html>\n";
    m_out.flush();
}
