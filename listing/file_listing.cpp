/*
 * Holds the file list's rows as views into texts kept elsewhere: in storage shared with the
 * caller, or in strings the listing owns. A reset replaces rows and storage together, while
 * rewriting or shortening a text changes only the view in its row. Changes to the entries go out
 * as model resets, changes to texts as dataChanged, and both raise the generation.
 */
#include "listing/file_listing.h"

#include <algorithm>

FileListing::FileListing(std::pmr::memory_resource* memory, QObject* parent)
    : QAbstractListModel(parent), m_rows(memory)
{
}

int FileListing::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which is one of its rows, has no children.
    return parent.isValid() ? 0 : count();
}

QModelIndex FileListing::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || column != 0 || parent.isValid())
        return {};
    return createIndex(row, column);
}

QVariant FileListing::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row());
    case IconRefRole:
        return iconRef(index.row());
    default:
        return {};
    }
}

QStringView FileListing::textView(int i) const
{
    return m_rows.at(size_t(i)).view();
}

QStringList FileListing::texts() const
{
    QStringList result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i)
        result.append(text(i));
    return result;
}

void FileListing::storeText(ListingEntryView& row, QString text)
{
    // A shorter prefix of the same text (a stripped extension) needs no storage of its own.
    if (row.view().startsWith(text)) {
        row.length = quint32(text.size());
        return;
    }
    if (!text.isDetached())
        text = QString(text.constData(), text.size()); // never keep a borrowed text
    // The vector may move its strings as it grows, but a moved QString keeps its character buffer,
    // so the pointers in other rows stay good. A replaced text stays here until the next reset.
    m_ownedTexts.push_back(std::move(text));
    row.text = m_ownedTexts.back().constData();
    row.length = quint32(m_ownedTexts.back().size());
}

void FileListing::setText(int i, const QString& text)
{
    ++m_generation;
    storeText(m_rows.at(size_t(i)), text);
    const QModelIndex changed = index(i);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void FileListing::shortenTexts(const std::function<qsizetype(QStringView)>& keptLength)
{
    // An empty list has no first and last index to announce below.
    if (m_rows.empty())
        return;
    ++m_generation;
    // A shorter text is a shorter view of the same storage: nothing is copied.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // The texts lie where their names were first read, not in listing order.
        if (i + 16 < m_rows.size())
            __builtin_prefetch(m_rows[i + 16].text);
        ListingEntryView& row = m_rows[i];
        // The clamp keeps a negative or too large answer from running outside the row's present
        // text.
        row.length = quint32(std::clamp<qsizetype>(keptLength(row.view()), 0, row.length));
    }
    emit dataChanged(index(0), index(count() - 1), {Qt::DisplayRole});
}

void FileListing::clear()
{
    reset({});
}

void FileListing::reset(std::vector<ListingEntry> entries)
{
    beginResetModel();
    ++m_generation;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_rows.reserve(entries.size());
    m_ownedTexts.clear();
    m_ownedTexts.reserve(entries.size());
    for (ListingEntry& entry : entries) {
        m_ownedTexts.push_back(std::move(entry.text));
        const QString& text = m_ownedTexts.back();
        // Points into the string after its move into m_ownedTexts, where the buffer lives as long
        // as the row.
        m_rows.push_back({text.constData(), quint32(text.size()), entry.iconRef});
    }
    m_storage.reset();
    endResetModel();
}

void FileListing::reset(ListingRows entries, std::shared_ptr<const void> storage)
{
    beginResetModel();
    ++m_generation;
    m_rows = std::move(entries);
    m_ownedTexts = {};
    // The old storage is let go only now, when no row points into it any more.
    m_storage = std::move(storage);
    endResetModel();
}

// Inserted views are stored as given, without copying their texts, so those texts must lie in
// storage that outlives the rows. With rows a, b, c and edits at 1 of remove, insert X, insert Y,
// b is erased, Y goes in at 1, then X at 1: a, X, Y, c.
void FileListing::edit(std::vector<ListingEdit> edits)
{
    // From the last row up, so each edit's row is still where it was. Insertions before one
    // row keep the order they were given in.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const ListingEdit& a, const ListingEdit& b) { return a.at > b.at; });
    beginResetModel();
    ++m_generation;
    for (auto group = edits.begin(); group != edits.end();) {
        const auto at = m_rows.begin() + qsizetype(group->at);
        const auto end = std::find_if(group, edits.end(),
                                      [&](const ListingEdit& e) { return e.at != group->at; });
        // The removal comes before the insertions of its group, while the row to go is still at
        // this position.
        if (std::any_of(group, end, [](const ListingEdit& e) { return !e.insert; }))
            m_rows.erase(at);
        // Walks the group backwards because each insertion at the same row pushes the earlier ones
        // down. The position is computed anew each time, as an insertion can move the whole
        // vector.
        for (auto e = end; e != group; --e) {
            if (std::prev(e)->insert)
                m_rows.insert(m_rows.begin() + qsizetype(group->at), std::prev(e)->entry);
        }
        group = end;
    }
    endResetModel();
}
