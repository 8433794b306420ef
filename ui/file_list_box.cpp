#include "ui/file_list_box.h"

#include "listing/file_filter.h"
#include "listing/lumbra_error.h"
#include "platform/directory_reader.h"
#include "platform/file_system.h"
#include "ui/busy_cursor.h"
#include "ui/error_box.h"
#include "ui/file_list_delegate.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Past this many entries the refresh shows the hourglass.
constexpr size_t BusyThreshold = 100;
// Small icons are 16 pixels at 96 PPI.
constexpr int IconRowHeight = 16;
} // namespace

TJvFileListBox::TJvFileListBox(QWidget* parent)
    : QListView(parent), m_directory(FileSystem::CurrentDirectory())
{
    setModel(&m_listing);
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
    if (mask == m_mask)
        return;
    m_mask = mask;
    refresh();
}

void TJvFileListBox::setFileType(TFileType fileType)
{
    if (fileType == m_fileType)
        return;
    m_fileType = fileType;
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
    if (index < 0 || index >= m_listing.count()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(m_listing.index(index), QItemSelectionModel::ClearAndSelect);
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
    std::shared_ptr<const void> storage;
    std::vector<ListingEntryView> entries;
    try {
        entries = readListing(storage);
    } catch (...) {
        m_listing.clear();
        emit refreshFailed();
        throw;
    }
    m_listing.reset(std::move(entries), std::move(storage));
    scrollToTop();
    m_lastSelection = ItemIndex();
    ++m_refreshCount;
    emit OnChange();
}

std::vector<ListingEntryView> TJvFileListBox::readListing(std::shared_ptr<const void>& storage)
{
    const FileFilter filter(m_mask, AttributeWord(m_fileType));
    // A directory that is gone or cannot be entered lists as empty.
    if (FileSystem::SetCurrentDirectory(m_directory) != 0)
        return {};

    // One pass over the entries as they are read; what is known of a name from an earlier
    // refresh of this directory is not worked out again.
    BusyCursor busy;
    size_t listed = 0;
    // Latin-1 gives each byte its own character: a key that tells any two folders apart.
    m_names.beginRefresh(QString::fromLatin1(m_directory));
    const bool read =
        VisitDirectory(QByteArrayLiteral("."), AttributeWordNeedsReadOnly(filter.attributeWord()),
                       [&](QByteArrayView name, quint32 attributes, bool symlink) {
                           if (!filter.passesAttributes(attributes))
                               return;
                           const quint32 id = m_names.meet(name);
                           if (!m_names.matches(id, filter))
                               return;
                           m_names.list(id, symlink);
                           if (++listed > BusyThreshold)
                               busy.activate();
                       });
    if (!read)
        return {};
    return m_names.takeListing(storage);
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
