#include "ui/file_list_view.h"

#include "desktop/small_icon_list.h"
#include "platform/file_system.h"
#include "platform/huge_page_resource.h"
#include "ui/busy_cursor.h"
#include "ui/file_list_delegate.h"

#include <QDrag>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {
// Small icons are 16 pixels at 96 PPI.
constexpr int IconRowHeight = 16;
} // namespace

FileListView::FileListView(QWidget* parent)
    : QListView(parent),
      m_engine(
          m_source, [](QStringView text) { return SmallIconList::instance().fileIconIndex(text); },
          HugePageResource::instance()),
      m_directory(FileSystem::CurrentDirectory())
{
    setModel(&m_engine.listing());
    setItemDelegate(new FileListDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

Result<void> FileListView::setDirectory(const QByteArray& directory)
{
    if (directory.isEmpty())
        return {};
    if (!m_hasWindow) {
        if (Result<void> created = createWindow(); !created)
            return created;
    }
    const Result<QByteArray> resolved = FileSystem::EnterableDirectory(directory);
    if (!resolved)
        return failed(resolved.error());
    m_directory = resolved.value();
    return refresh();
}

Result<void> FileListView::setMask(const QString& mask)
{
    if (mask == m_engine.mask())
        return {};
    m_engine.setMask(mask);
    return refresh();
}

Result<void> FileListView::setFileType(AttributeFilter fileType)
{
    if (fileType == m_engine.fileType())
        return {};
    m_engine.setFileType(fileType);
    return refresh();
}

void FileListView::setShowGlyphs(bool show)
{
    if (show == m_showGlyphs)
        return;
    m_showGlyphs = show;
    if (show && m_itemHeight < IconRowHeight)
        setItemHeight(std::max(IconRowHeight, textHeight()));
    viewport()->update();
}

Result<void> FileListView::setForceFileExtensions(bool force)
{
    if (force == m_forceFileExtensions)
        return {};
    m_forceFileExtensions = force;
    return refresh();
}

void FileListView::setItemHeight(int height)
{
    if (height <= 0 || height == m_itemHeight)
        return;
    m_itemHeight = height;
    doItemsLayout();
    viewport()->update();
}

int FileListView::itemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void FileListView::setItemIndex(int index)
{
    if (index < 0 || index >= items().count()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(items().index(index), QItemSelectionModel::ClearAndSelect);
}

Result<void> FileListView::createWindow()
{
    if (m_hasWindow)
        return {};
    m_hasWindow = true;
    return refresh();
}

Result<void> FileListView::refresh()
{
    if (!m_hasWindow)
        return {};
    BusyCursor busy;
    const QMetaObject::Connection showBusy =
        connect(&m_engine, &ListingEngine::busy, this, [&busy] { busy.activate(); });
    // Read by its path, not through the current directory: a keystroke changes no process state.
    m_engine.setFolder(m_directory);
    const Result<void> refreshed = m_engine.refresh();
    disconnect(showBusy);
    if (!refreshed)
        return failed(refreshed.error());
    scrollToTop();
    m_lastSelection = itemIndex();
    ++m_refreshCount;
    emit changed();
    return {};
}

void FileListView::userMayHaveSelected()
{
    const int index = itemIndex();
    if (index == m_lastSelection)
        return;
    m_lastSelection = index;
    emit changed();
}

Result<void> FileListView::failed(const QString& message)
{
    emit errorMessage(message);
    return Failure{message};
}

int FileListView::textHeight() const
{
    return QFontMetrics(font()).height();
}

void FileListView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // A failure here is announced by errorMessage.
    createWindow();
}

void FileListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        const int height = textHeight();
        setItemHeight(m_showGlyphs ? std::max(height, IconRowHeight) : height);
    }
}

void FileListView::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnEntry = indexAt(event->position().toPoint()).isValid();
    QListView::mousePressEvent(event);
    userMayHaveSelected();
}

// Inside the list a held button moves the selection, as it always has; carried out of the
// list, the selected file goes with it as a drag.
void FileListView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        userMayHaveSelected();
    if ((event->buttons() & Qt::LeftButton) && m_pressedOnEntry &&
        !viewport()->rect().contains(event->position().toPoint()))
        dragSelectedFile();
}

void FileListView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedOnEntry = false;
    QListView::mouseReleaseEvent(event);
}

void FileListView::dragSelectedFile()
{
    m_pressedOnEntry = false;
    QMimeData* data = selectedFileData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

QByteArray FileListView::filePath(int row) const
{
    const QByteArray name = nameOnDisk(row);
    if (name.isEmpty())
        return {};
    return m_directory.endsWith('/') ? m_directory + name : m_directory + '/' + name;
}

QMimeData* FileListView::selectedFileData() const
{
    const QByteArray path = filePath(itemIndex());
    if (path.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QFile::decodeName(path))});
    return data;
}

void FileListView::keyPressEvent(QKeyEvent* event)
{
    QListView::keyPressEvent(event);
    userMayHaveSelected();
}
