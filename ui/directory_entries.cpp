/*
 * Serves a flat list of entries to a view, with rowCount and data answering from the vector that
 * reset replaces as a whole.
 */
#include "ui/directory_entries.h"

#include "ui/icon_row_delegate.h"

int DirectoryEntries::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant DirectoryEntries::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const DirectoryEntry& entry = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.text;
    case PathRole:
        return entry.path;
    case IconRowDelegate::IconIndexRole:
        return entry.icon;
    case IconRowDelegate::IndentRole:
        return entry.indent;
    default:
        return {};
    }
}

void DirectoryEntries::reset(std::vector<DirectoryEntry> entries)
{
    // The swap sits between begin and end so that views drop their old indexes and read the rows
    // again.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}
