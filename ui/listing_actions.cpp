/*
 * Fills the context menus of the file list and the folder tree, and carries out what their entries
 * ask. Each entry is a QAction that belongs to its view, and its trigger runs one of the methods
 * here. The methods ask the view for its row or folder only at that moment, so no selection is
 * remembered between calls. Three entries need a selected row and are switched on and off by the
 * list's signals. Paths stay bytes as on disk and become text only for the clipboard, the desktop
 * or a message.
 */
#include "ui/listing_actions.h"

#include "platform/file_system.h"
#include "ui/directory_tree_view.h"
#include "ui/file_list_view.h"
#include "ui/view_menu.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QUrl>

ListingActions::ListingActions(FileListView* list, DirectoryTreeView* tree, QObject* parent)
    : QObject(parent), m_list(list), m_tree(tree)
{
    m_copy = addAction(list, "actionCopy", tr("Copy"), &ListingActions::copyEntry);
    // Only while the list has the focus: the mask box keeps its own Ctrl+C.
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    m_copyFullPath =
        addAction(list, "actionCopyFullPath", tr("Copy Full Path"), &ListingActions::copyFullPath);
    addAction(list, "actionCopyList", tr("Copy List"), &ListingActions::copyList);
    m_open = addAction(list, "actionOpen", tr("Open"), &ListingActions::openEntry);
    addAction(list, "actionOpenFolder", tr("Open Folder"), &ListingActions::openFolder);
    addAction(tree, "actionCopyPath", tr("Copy Path"), &ListingActions::copyFolderPath);
    addAction(tree, "actionTreeOpenFolder", tr("Open Folder"), &ListingActions::openTreeFolder);
    new ViewMenu(list);
    new ViewMenu(tree);

    // Whatever chose the entry: the user, code or a refresh that cleared the selection.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListingActions::updateEnabled);
    // A model reset clears the selection without emitting selectionChanged, so it needs its own
    // connection.
    connect(&list->items(), &QAbstractItemModel::modelReset, this, &ListingActions::updateEnabled);
    // The signals report later changes only; this sets the state to start with.
    updateEnabled();
}

// Qt::ActionsContextMenu builds a menu from the widget's actions in the order they were added, so
// the order of calls in the constructor is the order of the entries.
QAction* ListingActions::addAction(QWidget* view, const char* objectName, const QString& text,
                                   void (ListingActions::*run)())
{
    auto* action = new QAction(text, view);
    action->setObjectName(QString::fromLatin1(objectName));
    connect(action, &QAction::triggered, this, run);
    view->addAction(action);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

void ListingActions::updateEnabled()
{
    const bool selected = m_list->itemIndex() >= 0;
    m_copy->setEnabled(selected);
    m_copyFullPath->setEnabled(selected);
    m_open->setEnabled(selected);
}

void ListingActions::copyEntry()
{
    const int row = m_list->itemIndex();
    if (row >= 0)
        QGuiApplication::clipboard()->setText(m_list->items().text(row));
}

void ListingActions::copyFullPath()
{
    const QByteArray path = selectedPath();
    if (!path.isEmpty())
        QGuiApplication::clipboard()->setText(FileSystem::DisplayPath(path));
}

void ListingActions::copyList()
{
    // Every row ends in a newline, the last one too: rows "a" and "b" give "a\nb\n". An empty list
    // puts an empty text on the clipboard.
    QString text;
    for (int row = 0; row < m_list->items().count(); ++row) {
        text += m_list->items().textView(row);
        text += QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(text);
}

void ListingActions::openEntry()
{
    const QByteArray path = selectedPath();
    if (!path.isEmpty())
        open(path);
}

void ListingActions::openFolder()
{
    open(m_list->directory());
}

void ListingActions::openTreeFolder()
{
    open(m_tree->directory());
}

void ListingActions::copyFolderPath()
{
    QGuiApplication::clipboard()->setText(FileSystem::DisplayPath(m_tree->directory()));
}

QByteArray ListingActions::selectedPath() const
{
    // Asked even when the row is negative; callers take an empty path as nothing to act on.
    return m_list->filePath(m_list->itemIndex());
}

void ListingActions::open(const QByteArray& path)
{
    // decodeName turns the bytes on disk into the text that a file URL is made from.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path))))
        emit errorMessage(tr("Cannot open %1").arg(FileSystem::DisplayPath(path)));
}
