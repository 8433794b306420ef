#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <vector>

/// One entry of the directory tree.
struct DirectoryEntry
{
    QByteArray path; ///< the folder it stands for, as bytes; the tree moves by it
    QString text;    ///< its display text
    quint32 icon = 0;
    int indent = 0; ///< where its icon is drawn, from the row's left edge
};

/// The entries of the directory tree in display order: path entries, then subfolders.
/// Only a rebuild replaces them.
class DirectoryEntries : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        PathRole = Qt::UserRole + 3
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const { return int(m_entries.size()); }
    const DirectoryEntry& at(int row) const { return m_entries.at(size_t(row)); }
    void reset(std::vector<DirectoryEntry> entries);

private:
    std::vector<DirectoryEntry> m_entries;
};
