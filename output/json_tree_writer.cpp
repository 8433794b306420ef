/*
 * Writes the walk as one JSON document while it goes on. begin() opens the object and its folder
 * list, enterFolder() starts an entry, file() adds to it, and closeFolder() ends it before a
 * subfolder starts its own, so the list is flat, with subfolders after their parent. Totals with
 * subfolders are known only in leaveFolder(); they wait in m_subtotals until finish() writes them
 * as a second list in the same order.
 */
#include "output/json_tree_writer.h"

#include "listing/file_attributes.h"
#include "listing/strip_file_ext.h"
#include "output/tree_text.h"

namespace {

QLatin1StringView boolean(bool value)
{
    return value ? QLatin1StringView("true") : QLatin1StringView("false");
}

QString attributeList(const TreeFile& file)
{
    // The names carry their quotes already and are fixed words, so they skip String(); a file with
    // none gives an empty array.
    QStringList names;
    if (file.attributes & FileAttr::ReadOnly)
        names << QStringLiteral("\"readOnly\"");
    if (file.attributes & FileAttr::Hidden)
        names << QStringLiteral("\"hidden\"");
    if (file.attributes & FileAttr::System)
        names << QStringLiteral("\"system\"");
    if (file.symlink)
        names << QStringLiteral("\"link\"");
    return u'[' + names.join(QStringLiteral(", ")) + u']';
}

} // namespace

JsonTreeWriter::JsonTreeWriter(ListingOutput& output)
    : m_out(output, TextEncoding::Utf8, QByteArray(), EncodedTextStream::Mark::None)
{
}

QString JsonTreeWriter::String(QStringView text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            result += u'\\';
        if (c.unicode() < 0x20)
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    result += u'"';
    return result;
}

void JsonTreeWriter::begin(const TreeWalkHeading& heading)
{
    const TreeWalkOptions& o = heading.options;
    m_details = o.details;
    m_out << u"{\"root\": " << String(heading.root) << u",\n \"options\": {\"mask\": "
          << String(o.mask) << u", \"hidden\": " << boolean(o.hidden) << u", \"system\": "
          << boolean(o.system) << u", \"stripExtensions\": " << boolean(o.stripExtensions)
          << u", \"maxDepth\": " << QString::number(o.maxDepth) << u", \"details\": "
          << boolean(o.details) << u", \"followLinks\": " << boolean(o.followLinks)
          << u", \"oneFileSystem\": " << boolean(o.oneFileSystem) << u"},\n \"generated\": "
          << String(TreeText::IsoTime(heading.generated)) << u",\n \"folders\": [";
}

void JsonTreeWriter::enterFolder(const TreeFolder& folder)
{
    closeFolder();
    m_out << (m_firstFolder ? u"\n  {\"path\": " : u",\n  {\"path\": ") << String(folder.path)
          << u", \"depth\": " << QString::number(folder.depth);
    writeBytesOf("pathBytes", folder.pathOnDisk);
    if (folder.loop)
        m_out << u", \"loop\": true";
    else if (!folder.problem.isEmpty())
        m_out << u", \"problem\": " << String(folder.problem);
    m_out << u", \"files\": [";
    m_firstFolder = false;
    m_folderOpen = true;
    m_firstFile = true;
    m_folderFiles = 0;
    m_folderBytes = {};
    // file() gets just the file's name, so both forms of the folder's path are kept for it: as
    // text and as the bytes on disk.
    m_folderPrefix = TreeText::FolderPrefix(folder);
    m_folderPathOnDisk = folder.pathOnDisk;
    // The place in m_subtotals is taken on entry, though its values come on leaving. A root, its
    // subfolder and a folder in that get 0, 1 and 2; they are filled in the order 2, 1, 0, yet
    // written in the order of the folder list.
    m_openFolders.push_back(m_subtotals.size());
    m_subtotals.emplace_back();
}

void JsonTreeWriter::file(const TreeFile& file)
{
    ++m_folderFiles;
    m_out << (m_firstFile ? u"\n    {\"name\": " : u",\n    {\"name\": ") << String(file.name)
          << u", \"path\": " << String(QString(m_folderPrefix).append(file.name))
          << u", \"extension\": " << String(FileExt(file.name));
    // Either part can spoil the path. writeBytesOf() skips valid bytes, so a valid name in a
    // folder whose path is not UTF-8 gets pathBytes alone.
    if (!file.nameOnDisk.isValidUtf8() || !m_folderPathOnDisk.isValidUtf8()) {
        writeBytesOf("nameBytes", file.nameOnDisk);
        // Files in the root have no folder before them, so no slash either: a/b and c give a/b/c,
        // the root just c.
        const QByteArray path = m_folderPathOnDisk.isEmpty()
                                    ? file.nameOnDisk.toByteArray()
                                    : m_folderPathOnDisk + '/' + file.nameOnDisk.toByteArray();
        writeBytesOf("pathBytes", path);
    }
    if (m_details) {
        if (file.counted)
            m_folderBytes += file.size;
        m_out << u", \"size\": "
              << (file.size < 0 ? QStringLiteral("null") : QString::number(file.size))
              << u", \"modified\": "
              << (file.modifiedMs == TreeFile::NoDate ? QStringLiteral("null")
                                                      : String(TreeText::IsoTime(file.modifiedMs)))
              << u", \"attributes\": " << attributeList(file);
    }
    m_out << u"}";
    m_firstFile = false;
}

// A folder's object ends where its first subfolder or the next folder begins; leaveFolder
// comes only after the subfolders, so the folder's own counts are kept here.
void JsonTreeWriter::closeFolder()
{
    // The flag lets leaveFolder() and finish() call this for a folder already closed.
    if (!m_folderOpen)
        return;
    m_folderOpen = false;
    m_out << u"], \"fileCount\": " << QString::number(m_folderFiles);
    if (m_details)
        m_out << u", \"bytes\": " << m_folderBytes.toString();
    m_out << u"}";
}

void JsonTreeWriter::leaveFolder(const TreeFolder&, const FolderTotals& totals)
{
    closeFolder();
    // Needs one call for each folder entered, innermost first, as the last open index is taken for
    // this folder.
    Subtotal& subtotal = m_subtotals[m_openFolders.back()];
    m_openFolders.pop_back();
    subtotal.files = totals.allFiles;
    subtotal.bytes = totals.allBytes;
    subtotal.folders = totals.allFolders;
}

void JsonTreeWriter::writeSubtotals()
{
    m_out << u",\n \"folderTotals\": [";
    bool first = true;
    for (const Subtotal& subtotal : m_subtotals) {
        m_out << (first ? u"\n  {\"allFiles\": " : u",\n  {\"allFiles\": ")
              << QString::number(subtotal.files);
        if (m_details)
            m_out << u", \"allBytes\": " << subtotal.bytes.toString();
        m_out << u", \"allFolders\": " << QString::number(subtotal.folders) << u"}";
        first = false;
    }
    m_out << u"]";
}

// Bytes that are not UTF-8 cannot come back from the text: they travel beside it.
void JsonTreeWriter::writeBytesOf(const char* member, QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return;
    // Base64 is ASCII without quotes or backslashes, so it needs no escaping. The temporary array
    // lives until the whole statement ends, so the view stays valid.
    m_out << u", \"" << QLatin1StringView(member) << u"\": \""
          << QLatin1StringView(bytes.toByteArray().toBase64()) << u"\"";
}

void JsonTreeWriter::finish(const TreeTotals& totals)
{
    // An open folder must be closed before the bracket that ends the folder list.
    closeFolder();
    m_out << u"],\n \"totals\": {\"folders\": " << QString::number(totals.folders)
          << u", \"files\": " << QString::number(totals.files);
    if (m_details)
        m_out << u", \"bytes\": " << totals.bytes.toString();
    m_out << u"},\n \"problems\": [";
    bool first = true;
    for (const TreeProblem& problem : totals.problems) {
        m_out << (first ? u"\n  {\"path\": " : u",\n  {\"path\": ") << String(problem.path)
              << u", \"message\": " << String(problem.message) << u"}";
        first = false;
    }
    m_out << u"]";
    // Its text begins with a comma, so it must stay before the closing brace.
    writeSubtotals();
    m_out << u"}\n";
    m_out.flush();
}
