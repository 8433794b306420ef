/*
 * Fills a combo box from a replaceable volume source, keeping the volumes whose kind is among the
 * chosen drive types. The list is read again through fill when mounts change, when the types or
 * the source change, and on the first show. A selection is carried over by mount point, because
 * row numbers can shift between reads. The list and the closed field share the same row painting,
 * icon index and indent.
 */
#include "ui/drive_combo_box.h"

#include "desktop/small_icon_list.h"
#include "platform/mount_watcher.h"
#include "platform/volume_list.h"
#include "ui/icon_row_delegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

constexpr int MaxVisibleRows = 8;

// The default source. Icon indexes are set here, so a source passed to setVolumeSource has to
// supply its own.
std::vector<Volume> readVolumesWithIcons()
{
    std::vector<Volume> volumes = ReadVolumes();
    for (Volume& volume : volumes)
        volume.iconIndex = SmallIconList::instance().driveIconIndex(volume.kind);
    return volumes;
}

} // namespace

DriveComboBox::DriveComboBox(QWidget* parent)
    : QComboBox(parent), m_volumeSource(readVolumesWithIcons), m_watcher(new MountWatcher(this))
{
    setEditable(false);
    setMaxVisibleItems(MaxVisibleRows);
    // Styles that open the list as a menu (Fusion among them) ignore the row limit otherwise.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // The delegate asks for the height through the callback, so setItemHeight only has to trigger
    // a new layout.
    setItemDelegate(new IconRowDelegate([this] { return m_itemHeight; }, this));
    view()->setTextElideMode(Qt::ElideRight);
    connect(m_watcher, &MountWatcher::mountsChanged, this, &DriveComboBox::readDrives);
    fill({});
}

DriveComboBox::~DriveComboBox() = default;

void DriveComboBox::setDriveTypes(DriveTypes types)
{
    if (types == m_driveTypes)
        return;
    m_driveTypes = types;
    // Nothing is kept, so a change of types selects the first matching drive.
    fill({});
}

void DriveComboBox::setOffset(int offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    // Existing rows are updated in place, which leaves the selection alone; later fills take the
    // indent from m_offset.
    for (int row = 0; row < count(); ++row)
        setItemData(row, m_offset, IconRowDelegate::IndentRole);
    update();
}

void DriveComboBox::setItemHeight(int height)
{
    if (height <= 0 || height == m_itemHeight)
        return;
    m_itemHeight = height;
    view()->doItemsLayout();
    updateGeometry();
}

QByteArray DriveComboBox::drive() const
{
    return currentData(MountPointRole).toByteArray();
}

void DriveComboBox::setVolumeSource(VolumeSource source)
{
    // An empty function brings back the default, so fill can call the source without testing it.
    m_volumeSource = source ? std::move(source) : VolumeSource(readVolumesWithIcons);
    fill(drive());
}

void DriveComboBox::readDrives()
{
    fill(drive());
}

void DriveComboBox::fill(const QByteArray& keep)
{
    // Clearing also discards the selected mount point, which is why callers read drive() first and
    // pass it in.
    clear();
    for (const Volume& volume : m_volumeSource()) {
        if (!m_driveTypes.contains(volume.kind))
            continue;
        addItem(volume.displayName);
        const int row = count() - 1;
        setItemData(row, volume.mountPoint, MountPointRole);
        setItemData(row, volume.iconIndex, IconRowDelegate::IconIndexRole);
        setItemData(row, m_offset, IconRowDelegate::IndentRole);
    }
    // If the kept drive was row 2 and an earlier one is gone, it is found at row 1. If it is gone
    // itself, row 0 is taken, and an empty list gives -1.
    int kept = -1;
    for (int row = 0; row < count() && kept < 0 && !keep.isEmpty(); ++row) {
        if (itemData(row, MountPointRole).toByteArray() == keep)
            kept = row;
    }
    setCurrentIndex(kept >= 0 ? kept : (count() > 0 ? 0 : -1));
}

void DriveComboBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    // Later shows do not read again; from then on mountsChanged brings the updates.
    if (m_shown)
        return;
    m_shown = true;
    readDrives();
}

// The closed field shows the selected drive the way the list draws its rows.
void DriveComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox box;
    initStyleOption(&box);
    // Text and icon are removed so that the style does not draw them too; PaintRow adds them
    // below.
    box.currentText.clear();
    box.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, box);
    if (currentIndex() < 0)
        return;

    QStyleOptionViewItem row;
    // Comes first because it sets the rectangle and state for the whole widget, and both are
    // replaced below.
    row.initFrom(this);
    row.rect =
        style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, this);
    row.font = font();
    row.fontMetrics = fontMetrics();
    row.textElideMode = Qt::ElideRight;
    row.widget = this;
    // With focus, the field is painted like a selected list row.
    row.state = hasFocus() ? QStyle::State_Selected | QStyle::State_HasFocus : QStyle::State_None;
    const QIcon icon =
        SmallIconList::instance().icon(currentData(IconRowDelegate::IconIndexRole).toUInt());
    IconRowDelegate::PaintRow(&painter, row, icon, currentText(), m_offset);
}
