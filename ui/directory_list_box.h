#pragma once

#include <QListWidget>

class TJvFileListBox;

/// The directory tree: the path from the root down to the current directory, then its
/// subfolders. Opening an entry moves there and hands the directory to the linked file list.
class TJvDirectoryListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TJvDirectoryListBox(QWidget* parent = nullptr);

    const QString& Directory() const { return m_directory; }
    /// Moves the tree to an absolute path (or stays, when it cannot be entered), rebuilds and
    /// hands the directory over. Empty, relative and unchanged paths do nothing.
    void setDirectory(const QString& path);

    /// Links the file list; linking hands the current directory over.
    void setFileList(TJvFileListBox* fileList);

private:
    void move(const QString& path);
    void rebuild();
    void openSelected();

    QString m_directory;
    TJvFileListBox* m_fileList = nullptr;
};
