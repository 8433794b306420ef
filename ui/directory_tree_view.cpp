#include "ui/directory_tree_view.h"

#include "desktop/small_icon_list.h"
#include "listing/display_name.h"
#include "listing/tree_pane_folders.h"
#include "platform/directory_reader.h"
#include "platform/file_system.h"
#include "ui/icon_row_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace {

constexpr qint64 TypeAheadInterval = 500;
constexpr int RootIndent = 2;

// The staircase: deeper paths step 4 pixels further in.
int indentOf(const QByteArray& path)
{
    return path == "/" ? RootIndent : 6 + 4 * int(path.count('/'));
}

} // namespace

DirectoryTreeView::DirectoryTreeView(QWidget* parent)
    : QListView(parent), m_directory(FileSystem::CurrentDirectory())
{
    setModel(&m_entries);
    setItemDelegate(new IconRowDelegate([this] { return m_itemHeight; }, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(false);
    m_typeAheadTimer.start();
    m_clock = [this] { return m_typeAheadTimer.elapsed(); };
    if (m_directory.isEmpty())
        leaveDeletedDirectory();
    rebuild();
}

// Started in a folder that was deleted: the tree would be empty with nothing to say why. It
// moves to the nearest ancestor still there, or home, and says so once the window is up.
void DirectoryTreeView::leaveDeletedDirectory()
{
    const QByteArray gone = FileSystem::DeletedCurrentDirectory();
    QByteArray place = gone;
    while (!place.isEmpty() && !FileSystem::IsDirectory(place))
        place = place == "/" ? QByteArray() : FileSystem::FolderOf(place);
    if (place.isEmpty())
        place = FileSystem::HomeDirectory();
    enter(place);
    if (m_directory.isEmpty())
        enter("/");
    const QString shown = FileSystem::DisplayPath(m_directory);
    m_notice =
        gone.isEmpty()
            ? tr("The folder this program was started in no longer exists; showing %1.").arg(shown)
            : tr("The folder %1 no longer exists; showing %2.")
                  .arg(FileSystem::DisplayPath(gone), shown);
}

void DirectoryTreeView::setDirectory(const QByteArray& path)
{
    if (path.isEmpty() || !path.startsWith('/'))
        return;
    if (FileSystem::CleanPath(path) == m_directory)
        return;
    move(path);
}

void DirectoryTreeView::move(const QByteArray& path)
{
    // A target that is gone (or never was) leaves the tree where it is.
    if (FileSystem::IsDirectory(path))
        enter(path);
    rebuild();
    emit directoryChanged(m_directory);
}

// The folder travels on as a value; the process follows it here, and only here, because
// entering a folder in the tree is what makes it the current directory.
void DirectoryTreeView::enter(const QByteArray& target)
{
    if (target.isEmpty())
        return;
    const Result<QByteArray> resolved = FileSystem::EnterableDirectory(
        target.startsWith('/') || m_directory.isEmpty() ? target : m_directory + '/' + target);
    if (!resolved || FileSystem::SetCurrentDirectory(resolved.value()) != 0)
        return; // not entered: the tree stays, without a message
    m_directory = resolved.value();
}

void DirectoryTreeView::setItemHeight(int height)
{
    if (height <= 0 || height == m_itemHeight)
        return;
    m_itemHeight = height;
    doItemsLayout();
    viewport()->update();
}

int DirectoryTreeView::itemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void DirectoryTreeView::setTypeAheadClock(Clock clock)
{
    m_clock = std::move(clock);
    m_search.clear();
}

void DirectoryTreeView::rebuild()
{
    std::vector<DirectoryEntry> entries = pathEntries();
    std::vector<DirectoryEntry> subfolders = subfolderEntries();
    entries.insert(entries.end(), std::make_move_iterator(subfolders.begin()),
                   std::make_move_iterator(subfolders.end()));
    m_entries.reset(std::move(entries));
    selectCurrent();
}

std::vector<DirectoryEntry> DirectoryTreeView::pathEntries() const
{
    std::vector<DirectoryEntry> entries;
    if (!m_directory.startsWith('/'))
        return entries;
    const quint32 icon = SmallIconList::instance().folderIconIndex(true);
    entries.push_back({QByteArrayLiteral("/"), QStringLiteral("/"), icon, RootIndent});
    if (m_directory == "/")
        return entries;
    for (qsizetype slash = m_directory.indexOf('/', 1); slash >= 0;
         slash = m_directory.indexOf('/', slash + 1)) {
        const QByteArray path = m_directory.left(slash);
        entries.push_back(
            {path, DisplayName(FileSystem::LastComponent(path)), icon, indentOf(path)});
    }
    entries.push_back({m_directory, DisplayName(FileSystem::LastComponent(m_directory)), icon,
                       indentOf(m_directory)});
    return entries;
}

std::vector<DirectoryEntry> DirectoryTreeView::subfolderEntries() const
{
    std::vector<DirectoryEntry> entries;
    const auto listed = m_directory.isEmpty() ? std::nullopt : ReadDirectory(m_directory, false);
    if (!listed)
        return entries; // cannot be listed: no subfolders, no message
    const QByteArray prefix = m_directory == "/" ? m_directory : m_directory + '/';
    const quint32 icon = SmallIconList::instance().folderIconIndex(false);
    for (const DirEntry& entry : *listed) {
        if (!ShownInTreePane(entry.name, entry.attributes))
            continue;
        const QByteArray path = prefix + entry.name;
        entries.push_back({path, DisplayName(entry.name), icon, indentOf(path)});
    }
    sortByPath(entries);
    return entries;
}

// The file list's order applied to the paths as shown, with one collation key per path.
void DirectoryTreeView::sortByPath(std::vector<DirectoryEntry>& entries) const
{
    std::vector<QString> shown;
    shown.reserve(entries.size());
    for (const DirectoryEntry& entry : entries)
        shown.push_back(FileSystem::DisplayPath(entry.path));
    std::vector<quint32> order(entries.size());
    std::iota(order.begin(), order.end(), quint32(0));
    m_order.sortIds(order, [&shown](quint32 i) { return QStringView(shown[i]); });
    std::vector<DirectoryEntry> sorted;
    sorted.reserve(entries.size());
    for (quint32 i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

void DirectoryTreeView::selectCurrent()
{
    int row = -1;
    for (int i = 0; i < m_entries.count(); ++i) {
        if (m_entries.at(i).path == m_directory)
            row = i;
    }
    m_selectedRow = row;
    if (row < 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_entries.index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void DirectoryTreeView::openEntry(int row)
{
    if (row < 0 || row >= m_entries.count())
        return;
    setDirectory(m_entries.at(row).path);
}

void DirectoryTreeView::openIfUserSelected()
{
    const int row = currentIndex().row();
    if (row < 0 || row == m_selectedRow)
        return;
    openEntry(row);
}

void DirectoryTreeView::keyboardSearch(const QString& text)
{
    if (text.isEmpty())
        return;
    const qint64 now = m_clock();
    if (now - m_lastKeyTime > TypeAheadInterval)
        m_search.clear();
    m_lastKeyTime = now;
    m_search += text;
    for (int row = 0; row < m_entries.count(); ++row) {
        if (m_entries.at(row).text.startsWith(m_search, Qt::CaseInsensitive)) {
            selectionModel()->setCurrentIndex(m_entries.index(row),
                                              QItemSelectionModel::ClearAndSelect);
            openIfUserSelected();
            return;
        }
    }
}

void DirectoryTreeView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    rebuild();
    if (!m_notice.isEmpty()) {
        // After the window is on screen.
        QTimer::singleShot(0, this, [this] { emit errorMessage(std::exchange(m_notice, {})); });
    }
}

void DirectoryTreeView::mousePressEvent(QMouseEvent* event)
{
    m_inDoubleClick = false;
    if (!indexAt(event->position().toPoint()).isValid())
        return; // below the last entry: nothing to select
    QListView::mousePressEvent(event);
}

void DirectoryTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (std::exchange(m_inDoubleClick, false))
        return;
    openIfUserSelected();
}

// The first click of a double click has moved the tree already, so another entry may now sit
// under the mouse. The base class would take the second click as a press on it; it must not
// open. Where a second press arrives as well, the release that follows is ignored.
void DirectoryTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_inDoubleClick = true;
    if (m_selectedRow >= 0)
        selectionModel()->setCurrentIndex(m_entries.index(m_selectedRow),
                                          QItemSelectionModel::ClearAndSelect);
    event->accept();
    openEntry(m_selectedRow);
}

void DirectoryTreeView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        openEntry(currentIndex().row());
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // A one-column list box takes Left and Right as Up and Down.
        QKeyEvent vertical(event->type(), event->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
                           event->modifiers());
        QListView::keyPressEvent(&vertical);
        break;
    }
    default:
        QListView::keyPressEvent(event);
    }
    openIfUserSelected();
}

QItemSelectionModel::SelectionFlags DirectoryTreeView::selectionCommand(const QModelIndex& index,
                                                                        const QEvent*) const
{
    // One entry is always selected: Ctrl+click must not clear it.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}
