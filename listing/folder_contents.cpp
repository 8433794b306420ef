/*
 * Reads one folder into compact records and serves its files and subfolders in display order. A
 * read clears the former contents, tells the source which details it needs, and receives the
 * entries one by one through take. Names and texts go into shared buffers that the records refer
 * to by offset. Sorting works on record ids, and the records are then moved to match, so that
 * afterwards a row number is also a record's index. A failed read leaves the object empty.
 */
#include "listing/folder_contents.h"

#include "listing/display_name.h"
#include "listing/file_attributes.h"
#include "listing/strip_file_ext.h"

#include <algorithm>
#include <numeric>

namespace {

// The attribute word of the file list for the options' boxes.
quint32 attributeWordOf(const TreeWalkOptions& options)
{
    // Normal is set whatever the options, so the word starts as 0xA1 and hidden makes it 0xA3.
    // Files both hidden and system stay out even with both boxes on.
    AttributeFilter fileType{ftNormal};
    fileType.setFlag(ftHidden, options.hidden);
    fileType.setFlag(ftSystem, options.system);
    return AttributeWord(fileType);
}

// Printable ASCII: the display text is the name itself, and the mask can fold it on the fly.
bool isPlain(QByteArrayView name)
{
    // Bytes from 0x80 up fail whether char is signed (they are negative) or not (they exceed
    // 0x7F).
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool isDotOrDotDot(QByteArrayView name)
{
    return name == "." || name == "..";
}

std::vector<MaskPattern> excludePatterns(const QString& exclude)
{
    std::vector<MaskPattern> patterns;
    // Blank elements are skipped here, where in the file mask an empty one ends the list and can
    // fail the reading.
    for (const QString& element : SplitMask(exclude))
        if (!element.trimmed().isEmpty())
            patterns.emplace_back(element);
    return patterns;
}

constexpr quint32 ShownAttributes = FileAttr::ReadOnly | FileAttr::Hidden | FileAttr::System;

} // namespace

FolderContents::FolderContents(const TreeWalkOptions& options, const EntryOrder& order)
    : m_options(options), m_entryOrder(order), m_filter(options.mask, attributeWordOf(options)),
      m_exclude(excludePatterns(options.exclude))
{
}

Result<QString> FolderContents::read(FolderTreeSource& source, bool subfolders, bool folderIds)
{
    return read(
        [&source](const FolderTreeSource::Needs& needs, const FolderTreeSource::Visitor& visit) {
            return source.read(needs, visit);
        },
        subfolders, folderIds);
}

Result<QString> FolderContents::read(const Reading& reading, bool subfolders, bool folderIds)
{
    clear();
    m_subfoldersWanted = subfolders;
    FolderTreeSource::Needs needs;
    // Sorting by size or date needs the values even when they are not shown.
    needs.details =
        m_options.details || m_options.sort == TreeSort::Size || m_options.sort == TreeSort::Date;
    // The word built by attributeWordOf has both the read-only and the normal bit, so this comes
    // out false.
    needs.readOnly = AttributeWordNeedsReadOnly(m_filter.attributeWord());
    needs.folderIds = subfolders && folderIds;
    needs.linkOwnStatus = !m_options.followLinks;
    const QString error = reading(needs, [this](const FolderEntry& entry) { return take(entry); });
    // The blank element is looked at first, since take itself stopped that reading. It is returned
    // as a Failure, a read error as a non-empty string, and success as an empty one. The flag is
    // copied because clear resets it.
    if (m_reachedBlank || !error.isEmpty()) {
        const bool blank = m_reachedBlank;
        clear();
        if (blank)
            return FileFilter::blankElement();
        return error;
    }
    m_sorted.resize(m_records.size());
    std::iota(m_sorted.begin(), m_sorted.end(), quint32(0));
    // Ids are still record indexes here; textOf is used by the sorts before placeInOrder moves
    // anything.
    m_entryOrder.sortIds(m_sorted, [this](quint32 id) { return textOf(id); });
    m_entryOrder.sortBy(m_subfolders, [](const Subfolder& s) { return QStringView(s.text); });
    sortFiles();
    placeInOrder();
    if (m_options.reverse)
        std::reverse(m_subfolders.begin(), m_subfolders.end());
    return QString();
}

// On top of the window's order, so ties keep it.
void FolderContents::sortFiles()
{
    // Puts the greatest key first. Stability keeps equal keys in name order.
    const auto by = [this](auto key) {
        std::stable_sort(m_sorted.begin(), m_sorted.end(), [&](quint32 a, quint32 b) {
            return key(m_records[a]) > key(m_records[b]);
        });
    };
    switch (m_options.sort) {
    case TreeSort::Name:
        break;
    case TreeSort::Size: // unknown sizes (-1) last
        by([](const Record& r) { return r.size; });
        break;
    case TreeSort::Date: // unknown dates (NoDate, the least value) last
        by([](const Record& r) { return r.modifiedMs; });
        break;
    case TreeSort::Extension: {
        std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](quint32 a, quint32 b) {
            return m_entryOrder.lessThan(FileExt(textOf(a)), FileExt(textOf(b)));
        });
        break;
    }
    }
    // Turns the whole order round, ties and unknown values included: sizes 9, 5, -1 become -1, 5,
    // 9.
    if (m_options.reverse)
        std::reverse(m_sorted.begin(), m_sorted.end());
}

bool FolderContents::excluded(QByteArrayView name) const
{
    if (m_exclude.empty())
        return false;
    if (isPlain(name)) {
        const QString text = QString::fromLatin1(name);
        return std::any_of(m_exclude.begin(), m_exclude.end(),
                           [&](const MaskPattern& p) { return p.matchesAscii(text); });
    }
    // A name with control characters or beyond ASCII is matched by its real text, not by the
    // replacement characters shown to the user, and in upper case as matchesUpper expects.
    const QString upper = NameText(name).toUpper();
    return std::any_of(m_exclude.begin(), m_exclude.end(),
                       [&](const MaskPattern& p) { return p.matchesUpper(upper); });
}

// Returns whether the reading goes on: a skipped entry gives true, and false comes only from a
// file that reaches a blank mask element.
bool FolderContents::take(const FolderEntry& entry)
{
    if (!(entry.attributes & FileAttr::Directory))
        return takeFile(entry);
    if (!m_subfoldersWanted || isDotOrDotDot(entry.name) || excluded(entry.name))
        return true;
    if (entry.symlink && !m_options.followLinks)
        return true;
    // Hidden and system folders are entered only where such files are listed.
    if (!PassesAttributeFilter(entry.attributes & ~FileAttr::Directory, m_filter.attributeWord()))
        return true;
    // The name is copied into a byte array of its own, as the entry holds only a view of it.
    m_subfolders.push_back(
        {entry.name.toByteArray(), DisplayName(entry.name), entry.symlink, entry.id});
    noteFailure(entry);
    return true;
}

void FolderContents::noteFailure(const FolderEntry& entry)
{
    if (entry.failure.isEmpty())
        return;
    // Counts the failures but keeps the first reason only. Callers report an entry once it is
    // accepted, so filtered ones do not count.
    if (m_unexamined++ == 0)
        m_unexaminedReason = entry.failure;
}

QString FolderContents::examinationProblem() const
{
    if (m_unexamined == 0)
        return {};
    // The reason is filled in last, so a percent sign and digit inside it are not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 could not be examined: %3")
        .arg(m_unexamined)
        .arg(m_unexamined == 1 ? QLatin1StringView("entry") : QLatin1StringView("entries"))
        .arg(m_unexaminedReason);
}

bool FolderContents::takeFile(const FolderEntry& entry)
{
    if (!m_filter.passesAttributes(entry.attributes) || excluded(entry.name))
        return true;
    // Made in its place: taken back below when the mask refuses the name.
    Record& record = m_records.emplace_back();
    // Offsets, not pointers, because both buffers may move as they grow.
    record.nameAt = quint32(m_bytes.size());
    record.nameLength = quint32(entry.name.size());
    record.textAt = quint32(m_texts.size());
    record.attributes = entry.attributes & ShownAttributes;
    record.symlink = entry.symlink;
    record.size = entry.size;
    record.modifiedMs = entry.modifiedMs;
    record.id = entry.id;
    record.links = entry.links;
    bool matches = false;
    if (isPlain(entry.name)) {
        m_texts.resize(record.textAt + record.nameLength);
        std::transform(entry.name.begin(), entry.name.end(), m_texts.begin() + record.textAt,
                       [](char c) { return QLatin1Char(c); });
        record.textLength = record.nameLength;
        matches =
            m_filter.matchesAscii(QStringView(m_texts.data() + record.textAt, record.textLength));
    } else {
        const QString display = DisplayName(entry.name);
        const QString nameText = NameText(entry.name);
        m_texts.insert(m_texts.end(), display.begin(), display.end());
        record.textLength = quint32(display.size());
        // The real text is stored right behind the display text only when they differ, as for a
        // name with a line break. Otherwise nameTextLength stays 0, which file reads as "same as
        // the text".
        if (nameText != display) {
            m_texts.insert(m_texts.end(), nameText.begin(), nameText.end());
            record.nameTextLength = quint32(nameText.size());
        }
        matches = m_filter.matchesUpper(nameText.toUpper());
    }
    // Only the text and the record need undoing: the name's bytes are appended after the match, so
    // nameAt still fits the next file.
    if (!matches) {
        m_texts.resize(record.textAt);
        m_records.pop_back();
        // The reading stops: the whole listing fails.
        m_reachedBlank = m_filter.reachesBlank();
        return !m_reachedBlank;
    }
    m_bytes.insert(m_bytes.end(), entry.name.begin(), entry.name.end());
    noteFailure(entry);
    return true;
}

// The walk, often on another processor than the reader that sorted, then reads the records as
// one stream. Each cycle of the order is followed once; a place filled is marked as itself.
void FolderContents::placeInOrder()
{
    // For the order 2, 0, 1, record 0 is set aside, record 2 moves to place 0, record 1 to place
    // 2, and the one set aside to place 1. One spare record is enough, with no second array.
    for (quint32 start = 0; start < m_sorted.size(); ++start) {
        if (m_sorted[start] == start)
            continue;
        // Saved first, since its place is the first to be overwritten and its value is needed to
        // close the cycle.
        const Record first = m_records[start];
        quint32 at = start;
        while (m_sorted[at] != start) {
            const quint32 from = m_sorted[at];
            m_records[at] = m_records[from];
            m_sorted[at] = at;
            at = from;
        }
        m_records[at] = first;
        m_sorted[at] = at;
    }
}

QStringView FolderContents::textOf(quint32 id) const
{
    const Record& record = m_records[id];
    return QStringView(m_texts.data() + record.textAt, record.textLength);
}

// Takes a row number, valid as a record index once read has placed the records. The views point
// into this object's buffers and hold until the next read or clear.
TreeFile FolderContents::file(qsizetype i) const
{
    const Record& record = m_records[size_t(i)];
    const QStringView text = textOf(quint32(i));
    TreeFile file;
    // Stripping shortens only the shown text; name and nameOnDisk keep the extension.
    file.text = m_options.stripExtensions ? text.first(StrippedLength(text)) : text;
    file.name = record.nameTextLength == 0
                    ? text
                    : QStringView(m_texts.data() + record.textAt + record.textLength,
                                  record.nameTextLength);
    file.nameOnDisk = QByteArrayView(m_bytes.data() + record.nameAt, record.nameLength);
    // Without details these fields keep their defaults, even if a sort by size or date had them
    // read.
    if (m_options.details) {
        file.attributes = record.attributes;
        file.symlink = record.symlink;
        file.size = record.size;
        file.modifiedMs = record.modifiedMs;
    }
    return file;
}

bool FolderContents::hasOtherNames(qsizetype i, FolderId& id) const
{
    const Record& record = m_records[size_t(i)];
    // The id is written even when the answer is false.
    id = record.id;
    return m_options.details && record.links > 1;
}

// The failure count goes with the entries, so examinationProblem speaks of the latest read alone.
void FolderContents::clear()
{
    m_bytes.clear();
    m_texts.clear();
    m_records.clear();
    m_sorted.clear();
    m_subfolders.clear();
    m_reachedBlank = false;
    m_unexamined = 0;
    m_unexaminedReason.clear();
}
