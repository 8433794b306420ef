/*
 * Shows the current path and its subfolders as rows that carry their full path in UserRole. A
 * click or activation goes through openSelected and setDirectory to move, which changes the
 * process's current directory, rebuilds the rows and updates the linked file list.
 */
#include "ui/directory_list_box.h"

#include "platform/file_system.h"
#include "ui/error_box.h"
#include "ui/file_list_box.h"

#include <QDir>

TJvDirectoryListBox::TJvDirectoryListBox(QWidget* parent)
    : QListWidget(parent), m_directory(FileSystem::CurrentDirectory())
{
    rebuild();
    // An activation that follows a click finds the rebuilt list with the current directory
    // selected, and setDirectory ignores that unchanged path.
    connect(this, &QListWidget::itemActivated, this,
            [this] { RunHandler([this] { openSelected(); }); });
    connect(this, &QListWidget::itemClicked, this,
            [this] { RunHandler([this] { openSelected(); }); });
}

void TJvDirectoryListBox::setDirectory(const QString& path)
{
    if (path.isEmpty() || path == m_directory || !QDir::isAbsolutePath(path) ||
        !path.startsWith(u'/'))
        return;
    move(path);
}

void TJvDirectoryListBox::move(const QString& path)
{
    const QString target = FileSystem::IsDirectory(path) ? path : m_directory;
    // Zero means success. On failure m_directory keeps its value, and the rows and file list are
    // still refreshed from it.
    if (FileSystem::SetCurrentDirectory(target) == 0)
        m_directory = FileSystem::CurrentDirectory();
    rebuild();
    if (m_fileList)
        m_fileList->setDirectory(m_directory);
}

void TJvDirectoryListBox::setFileList(TJvFileListBox* fileList)
{
    m_fileList = fileList;
    if (m_fileList)
        m_fileList->setDirectory(m_directory);
}

void TJvDirectoryListBox::rebuild()
{
    clear();
    QString path;
    // For "/usr/lib" this adds "/usr" and "/usr/lib"; the root then goes in front as row 0. For
    // "/" the loop adds nothing.
    for (const QString& part : m_directory.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        auto* item = new QListWidgetItem(part, this);
        item->setData(Qt::UserRole, path);
    }
    auto* root = new QListWidgetItem(QStringLiteral("/"));
    root->setData(Qt::UserRole, QStringLiteral("/"));
    insertItem(0, root);
    // Must come before the subfolders are added, while the last row is still the current
    // directory.
    setCurrentRow(count() - 1);

    const QDir dir(m_directory);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QListWidgetItem(name, this);
        item->setData(Qt::UserRole, dir.filePath(name));
    }
}

void TJvDirectoryListBox::openSelected()
{
    if (QListWidgetItem* item = currentItem())
        setDirectory(item->data(Qt::UserRole).toString());
}
