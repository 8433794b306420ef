#pragma once

#include "listing/entry_order.h"
#include "ui/directory_entries.h"

#include <QElapsedTimer>
#include <QListView>
#include <functional>

/// The directory tree: the path from the root down to the current directory, then its
/// subfolders. Selecting an entry opens it at once: the tree moves there, rebuilds its entries
/// and raises directoryChanged, which the window hands on to the file list.
///
/// A folder that cannot be entered, a folder that vanished and a directory that cannot be
/// listed cause no message.
class DirectoryTreeView : public QListView
{
    Q_OBJECT

public:
    /// Starts in the process's current directory. When that was deleted, it moves to the
    /// nearest ancestor that exists (home when none does) and says so in a message box once
    /// first shown.
    explicit DirectoryTreeView(QWidget* parent = nullptr);

    /// The current folder's path as bytes.
    const QByteArray& directory() const { return m_directory; }
    /// Moves the tree to an absolute path, rebuilds and raises directoryChanged. A path that
    /// is not an existing directory moves it to the process's current directory; one that
    /// cannot be entered leaves it where it is (still rebuilt and raised). Empty, relative and
    /// unchanged paths do nothing.
    void setDirectory(const QByteArray& path);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    const DirectoryEntries& items() const { return m_entries; }
    /// The selected entry, -1 for none.
    int itemIndex() const;

    /// Where type-ahead reads the time in milliseconds; tests pass their own clock.
    using Clock = std::function<qint64()>;
    void setTypeAheadClock(Clock clock);

    /// Type-ahead: opens the first entry whose display text begins with what was typed,
    /// ignoring case; keys less than 500 ms apart extend the search.
    void keyboardSearch(const QString& text) override;

signals:
    /// The tree moved (or tried to: then `directory` is where it stayed).
    void directoryChanged(const QByteArray& directory);
    /// Something the user should be told once the tree is on screen: the folder it was
    /// started in no longer exists.
    void errorMessage(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void leaveDeletedDirectory();
    void move(const QByteArray& target);
    void enter(const QByteArray& target);
    void rebuild();
    std::vector<DirectoryEntry> pathEntries() const;
    std::vector<DirectoryEntry> subfolderEntries() const;
    void sortByPath(std::vector<DirectoryEntry>& entries) const;
    void selectCurrent();
    void openEntry(int row);
    void openIfUserSelected();

    DirectoryEntries m_entries;
    EntryOrder m_order;
    QByteArray m_directory;
    int m_itemHeight = 17;
    int m_selectedRow = -1;
    bool m_shown = false;
    bool m_inDoubleClick = false;
    QElapsedTimer m_typeAheadTimer;
    Clock m_clock;
    QString m_search;
    QString m_notice; ///< shown once the tree is first shown
    qint64 m_lastKeyTime = 0;
};
