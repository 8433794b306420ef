#include "listing/file_listing.h"

int FileListing::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FileListing::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const ListingEntry& entry = m_entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.text;
    case IconRefRole:
        return entry.iconRef;
    default:
        return {};
    }
}

QStringList FileListing::texts() const
{
    QStringList result;
    result.reserve(count());
    for (const ListingEntry& entry : m_entries)
        result.append(entry.text);
    return result;
}

void FileListing::setText(int i, const QString& text)
{
    m_entries.at(size_t(i)).text = text;
    const QModelIndex changed = index(i);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void FileListing::clear()
{
    reset({});
}

void FileListing::reset(std::vector<ListingEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}
