#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

/// One entry of the file list: its text and its icon reference (bits 0-23 the index in the
/// small-icon list, bits 24-31 the overlay number).
struct ListingEntry
{
    QString text;
    quint32 iconRef = 0;
};

/// An entry whose text lives in storage that the listing is given to keep alive.
struct ListingEntryView
{
    const QChar* text = nullptr;
    quint32 length = 0;
    quint32 iconRef = 0;

    QStringView view() const { return QStringView(text, qsizetype(length)); }
};

/// The rows of a listing, in memory from the resource that holds the texts they show: a
/// million rows take 16 MiB, which a resource can back with huge pages.
using ListingRows = std::pmr::vector<ListingEntryView>;

/// One change to a listing in order: an entry removed at, or inserted before, row `at` of the
/// listing as it was before any of the changes.
struct ListingEdit
{
    size_t at = 0;
    bool insert = false;
    ListingEntryView entry; // what is inserted
};

/// Icon index and overlay packed into one icon reference.
constexpr quint32 MakeIconRef(quint32 index, quint32 overlay)
{
    return (index & 0xFFFFFFu) | (overlay << 24);
}
constexpr quint32 IconIndexOf(quint32 iconRef)
{
    return iconRef & 0xFFFFFFu;
}
constexpr quint32 OverlayOf(quint32 iconRef)
{
    return iconRef >> 24;
}

/// The ordered entries of the file list. Only a refresh replaces them (one model reset); texts
/// may be rewritten in place, which keeps every index, icon reference and the selection.
///
/// Entries point at their texts instead of owning one string each, so a listing of a million
/// entries costs 16 bytes per entry beyond the texts, which the file list shares with its
/// name cache.
class FileListing : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        IconRefRole = Qt::UserRole + 1
    };

    /// Rows handed to reset() from the same `memory` are taken over without a copy.
    explicit FileListing(std::pmr::memory_resource* memory = std::pmr::new_delete_resource(),
                         QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    /// As the base's, without its calls through the table: a view asks for every row at a reset.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const { return int(m_rows.size()); }
    QString text(int i) const { return textView(i).toString(); }
    QStringView textView(int i) const;
    quint32 iconRef(int i) const { return m_rows.at(size_t(i)).iconRef; }
    QStringList texts() const;

    /// Rewrites entry i's text without moving it.
    void setText(int i, const QString& text);
    /// Cuts every entry's text to its first `keptLength(text)` code units, in index order, and
    /// announces the change once. Indexes, icons and the selection stay.
    void shortenTexts(const std::function<qsizetype(QStringView)>& keptLength);
    void clear();
    void reset(std::vector<ListingEntry> entries);
    /// Replaces the entries with views into `storage`, which the listing keeps alive.
    void reset(ListingRows entries, std::shared_ptr<const void> storage);
    /// Applies `edits` (at most one removal per row) to the entries, keeping their storage,
    /// as one model reset.
    void edit(std::vector<ListingEdit> edits);

    /// The entries as they are (texts shortened or rewritten included).
    std::span<const ListingEntryView> rows() const { return m_rows; }
    /// Grows with every change of the entries or their texts.
    quint64 generation() const { return m_generation; }

private:
    void storeText(ListingEntryView& row, QString text);

    ListingRows m_rows;
    std::shared_ptr<const void> m_storage;
    // Texts the listing owns: given whole or rewritten to something that is not a prefix.
    std::vector<QString> m_ownedTexts;
    quint64 m_generation = 0;
};
