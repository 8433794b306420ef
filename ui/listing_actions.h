#pragma once

#include <QObject>

class DirectoryTreeView;
class FileListView;
class QAction;

/// The context menus of the file list and the tree, and the list's Ctrl+C: copying entries,
/// paths and the whole listing, and opening files and folders with the desktop's applications.
class ListingActions : public QObject
{
    Q_OBJECT

public:
    ListingActions(FileListView* list, DirectoryTreeView* tree, QObject* parent = nullptr);

    void copyEntry();
    void copyFullPath();
    void copyList();
    void openEntry();
    void openFolder();
    void openTreeFolder();
    void copyFolderPath();

signals:
    /// Something could not be opened; the window tells the user.
    void errorMessage(const QString& message);

private:
    QAction* addAction(QWidget* view, const char* objectName, const QString& text,
                       void (ListingActions::*run)());
    void updateEnabled();
    QByteArray selectedPath() const;
    void open(const QByteArray& path);

    FileListView* m_list;
    DirectoryTreeView* m_tree;
    QAction* m_copy = nullptr;
    QAction* m_copyFullPath = nullptr;
    QAction* m_open = nullptr;
};
