#include "ui/file_list_box.h"

#include "listing/lumbra_error.h"
#include "platform/file_system.h"
#include "platform/huge_page_resource.h"
#include "platform/small_icon_list.h"
#include "ui/busy_cursor.h"
#include "ui/error_box.h"
#include "ui/file_list_delegate.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Small icons are 16 pixels at 96 PPI.
constexpr int IconRowHeight = 16;
} // namespace

TJvFileListBox::TJvFileListBox(QWidget* parent)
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

void TJvFileListBox::setDirectory(const QByteArray& directory)
{
    if (directory.isEmpty())
        return;
    if (!m_hasWindow)
        createWindow();
    if (const int error = FileSystem::SetCurrentDirectory(directory))
        throw LumbraError(FileSystem::ErrorText(error));
    m_directory = FileSystem::CurrentDirectory();
    refresh();
}

void TJvFileListBox::setMask(const QString& mask)
{
    if (mask == Mask())
        return;
    m_engine.setMask(mask);
    refresh();
}

void TJvFileListBox::setFileType(TFileType fileType)
{
    if (fileType == FileType())
        return;
    m_engine.setFileType(fileType);
    refresh();
}

void TJvFileListBox::setShowGlyphs(bool show)
{
    if (show == m_showGlyphs)
        return;
    m_showGlyphs = show;
    if (show && m_itemHeight < IconRowHeight)
        setItemHeight(std::max(IconRowHeight, textHeight()));
    viewport()->update();
}

void TJvFileListBox::setForceFileExtensions(bool force)
{
    if (force == m_forceFileExtensions)
        return;
    m_forceFileExtensions = force;
    refresh();
}

void TJvFileListBox::setItemHeight(int height)
{
    if (height <= 0 || height == m_itemHeight)
        return;
    m_itemHeight = height;
    doItemsLayout();
    viewport()->update();
}

int TJvFileListBox::ItemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void TJvFileListBox::setItemIndex(int index)
{
    if (index < 0 || index >= Items().count()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(Items().index(index), QItemSelectionModel::ClearAndSelect);
}

void TJvFileListBox::createWindow()
{
    if (m_hasWindow)
        return;
    m_hasWindow = true;
    refresh();
}

void TJvFileListBox::refresh()
{
    if (!m_hasWindow)
        return;
    BusyCursor busy;
    const QMetaObject::Connection showBusy =
        connect(&m_engine, &ListingEngine::busy, this, [&busy] { busy.activate(); });
    // Read by its path, not through the current directory: a keystroke changes no process state.
    m_engine.setFolder(m_directory);
    const QString failure = m_engine.refresh();
    disconnect(showBusy);
    if (!failure.isEmpty()) {
        emit refreshFailed();
        throw LumbraError(failure);
    }
    scrollToTop();
    m_lastSelection = ItemIndex();
    ++m_refreshCount;
    emit OnChange();
}

void TJvFileListBox::userMayHaveSelected()
{
    const int index = ItemIndex();
    if (index == m_lastSelection)
        return;
    m_lastSelection = index;
    emit OnChange();
}

int TJvFileListBox::textHeight() const
{
    return QFontMetrics(font()).height();
}

void TJvFileListBox::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    RunHandler([this] { createWindow(); });
}

void TJvFileListBox::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        const int height = textHeight();
        setItemHeight(m_showGlyphs ? std::max(height, IconRowHeight) : height);
    }
}

void TJvFileListBox::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    userMayHaveSelected();
}

void TJvFileListBox::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        userMayHaveSelected();
}

void TJvFileListBox::keyPressEvent(QKeyEvent* event)
{
    QListView::keyPressEvent(event);
    userMayHaveSelected();
}
