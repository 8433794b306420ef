#include "output/html_tree_writer.h"

#include "output/tree_text.h"

namespace {

const QLatin1StringView
    Style("body{font-family:sans-serif;margin:1.5em;color:#000;background:#fff}"
          "h1{font-size:1.4em}h2{font-size:1.1em;margin:1.2em 0 .3em;word-break:break-all}"
          "table{border-collapse:collapse}th,td{padding:.1em .8em .1em 0;text-align:left;"
          "vertical-align:top}th{border-bottom:1px solid #888}td.n{text-align:right;"
          "font-variant-numeric:tabular-nums}td{word-break:break-all}"
          ".problem{color:#a00}dl{display:grid;grid-template-columns:max-content auto;gap:0 1em}"
          "dd{margin:0}@media print{body{margin:0}thead{display:table-header-group}"
          "tr{break-inside:avoid}h2{break-after:avoid}}");

// The character at i, a lone surrogate as U+FFFD; i moves to its last code unit.
char32_t codePointAt(QStringView text, qsizetype& i)
{
    const QChar c = text[i];
    if (!c.isSurrogate())
        return c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[++i]);
    return 0xFFFD;
}

} // namespace

HtmlTreeWriter::HtmlTreeWriter(ListingOutput& output, TextEncoding encoding,
                               const QByteArray& ansiCharset)
    : m_out(output, encoding, ansiCharset), m_charsetLabel(CharsetLabel(encoding, ansiCharset))
{
}

QString HtmlTreeWriter::CharsetLabel(TextEncoding encoding, const QByteArray& ansiCharset)
{
    if (encoding == TextEncoding::Unicode || encoding == TextEncoding::BigEndianUnicode)
        return QStringLiteral("utf-16");
    return QString::fromLatin1(CharsetOf(encoding, ansiCharset)).toLower();
}

bool HtmlTreeWriter::holds(char32_t character)
{
    auto known = m_held.constFind(character);
    if (known == m_held.constEnd()) {
        const char32_t one[] = {character};
        known = m_held.insert(character, m_out.holds(QString::fromUcs4(one, 1)));
    }
    return *known;
}

QString HtmlTreeWriter::escaped(QStringView text)
{
    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = codePointAt(text, i);
        switch (c) {
        case '&':
            result += QLatin1StringView("&amp;");
            break;
        case '<':
            result += QLatin1StringView("&lt;");
            break;
        case '>':
            result += QLatin1StringView("&gt;");
            break;
        case '"':
            result += QLatin1StringView("&quot;");
            break;
        case '\'':
            result += QLatin1StringView("&#39;");
            break;
        default:
            if (c < 0x80 || m_out.holdsEverything() || holds(c))
                result += QStringView(QChar::fromUcs4(c));
            else if (c < 0xA0) // a reference to a C1 control means a Windows-1252 character
                result += QLatin1StringView("&#xfffd;");
            else
                result += QStringLiteral("&#x%1;").arg(uint(c), 0, 16);
        }
    }
    return result;
}

void HtmlTreeWriter::begin(const TreeWalkHeading& heading)
{
    m_details = heading.options.details;
    writeTop(heading);
}

void HtmlTreeWriter::writeTop(const TreeWalkHeading& heading)
{
    const TreeWalkOptions& options = heading.options;
    const QString root = escaped(heading.root);
    m_out << u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"" << m_charsetLabel
          << u"\">\n<title>Files in " << root << u"</title>\n<style>" << Style
          << u"</style>\n</head>\n<body>\n<h1>Files in " << root << u"</h1>\n<dl>\n"
          << u"<dt>Folder</dt><dd>" << root << u"</dd>\n<dt>Mask</dt><dd>" << escaped(options.mask)
          << u"</dd>\n<dt>Subfolders</dt><dd>"
          << (options.maxDepth < 0    ? QStringLiteral("all")
              : options.maxDepth == 0 ? QStringLiteral("none")
                                      : QStringLiteral("%1 levels").arg(options.maxDepth))
          << u"</dd>\n<dt>Generated</dt><dd>" << TreeText::IsoTime(heading.generated)
          << u"</dd>\n</dl>\n";
}

void HtmlTreeWriter::enterFolder(const TreeFolder& folder)
{
    closeSection();
    m_out << u"<section>\n<h2>"
          << (folder.path.isEmpty() ? QStringLiteral(".") : escaped(folder.path)) << u"</h2>\n";
    if (!folder.problem.isEmpty())
        m_out << (folder.loop ? u"<p class=\"loop\">" : u"<p class=\"problem\">")
              << escaped(folder.problem) << u"</p>\n";
    if (!folder.readable) {
        m_out << u"</section>\n";
        return;
    }
    m_sectionOpen = true;
    m_sectionFiles = 0;
    m_sectionBytes = {};
    m_out << u"<table>\n<thead><tr><th>Name</th>";
    if (m_details)
        m_out << u"<th>Size</th><th>Modified</th><th>Attributes</th>";
    m_out << u"</tr></thead>\n<tbody>\n";
}

void HtmlTreeWriter::file(const TreeFile& file)
{
    ++m_sectionFiles;
    m_out << u"<tr><td>" << escaped(file.text) << u"</td>";
    if (m_details) {
        if (file.counted)
            m_sectionBytes += file.size;
        // What could not be examined is left empty.
        m_out << u"<td class=\"n\">" << (file.size < 0 ? QString() : QString::number(file.size))
              << u"</td><td>"
              << (file.modifiedMs == TreeFile::NoDate ? QString()
                                                      : TreeText::IsoTime(file.modifiedMs))
              << u"</td><td>" << TreeText::AttributeLetters(file) << u"</td>";
    }
    m_out << u"</tr>\n";
}

QString HtmlTreeWriter::counts(qint64 files, const ByteTotal& bytes) const
{
    QString text = TreeText::Counted(files, "file", "files");
    if (m_details)
        text += QLatin1StringView(", ") + TreeText::Counted(bytes, "byte", "bytes");
    return text;
}

// A folder's section ends where its first subfolder or the next folder begins, so its own
// count is kept here rather than taken from leaveFolder, which comes after its subfolders.
void HtmlTreeWriter::closeSection()
{
    if (!m_sectionOpen)
        return;
    m_sectionOpen = false;
    m_out << u"</tbody>\n</table>\n<p>" << counts(m_sectionFiles, m_sectionBytes)
          << u"</p>\n</section>\n";
}

void HtmlTreeWriter::leaveFolder(const TreeFolder&, const FolderTotals&)
{
    closeSection();
}

void HtmlTreeWriter::finish(const TreeTotals& totals)
{
    closeSection();
    m_out << u"<section>\n<h2>Totals</h2>\n<p>"
          << TreeText::Counted(totals.folders, "folder", "folders") << u", "
          << counts(totals.files, totals.bytes) << u"</p>\n";
    if (!totals.problems.empty()) {
        m_out << u"<h2>Folders that could not be read</h2>\n<ul class=\"problem\">\n";
        for (const TreeProblem& problem : totals.problems)
            m_out << u"<li>" << escaped(problem.path) << u": " << escaped(problem.message)
                  << u"</li>\n";
        m_out << u"</ul>\n";
    }
    m_out << u"</section>\n</body>\n</html>\n";
    m_out.flush();
}
