#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <vector>

/// One entry of the file list: its text and its icon reference (bits 0-23 the index in the
/// small-icon list, bits 24-31 the overlay number).
struct ListingEntry
{
    QString text;
    quint32 iconRef = 0;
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
class FileListing : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        IconRefRole = Qt::UserRole + 1
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const { return int(m_entries.size()); }
    const QString& text(int i) const { return m_entries.at(size_t(i)).text; }
    quint32 iconRef(int i) const { return m_entries.at(size_t(i)).iconRef; }
    QStringList texts() const;

    /// Rewrites entry i's text without moving it.
    void setText(int i, const QString& text);
    void clear();
    void reset(std::vector<ListingEntry> entries);

private:
    std::vector<ListingEntry> m_entries;
};
