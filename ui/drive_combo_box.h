#pragma once

#include "platform/volume_list.h"

#include <QComboBox>
#include <functional>
#include <set>
#include <vector>

class MountWatcher;

/// The kinds of drive the selector lists.
using DriveTypes = std::set<DriveKind>;

/// The kinds by the names the selector's property is described with.
constexpr DriveKind dtUnknown = DriveKind::Unknown;
constexpr DriveKind dtRemovable = DriveKind::Removable;
constexpr DriveKind dtFixed = DriveKind::Fixed;
constexpr DriveKind dtRemote = DriveKind::Remote;
constexpr DriveKind dtCDROM = DriveKind::CDROM;
constexpr DriveKind dtRamDisk = DriveKind::RamDisk;

/// The drive selector: the mounted volumes of the kinds in DriveTypes, ordered by mount point,
/// each with its display text and icon. It reads them when DriveTypes is applied, when first
/// shown and whenever a file system is mounted or unmounted. A drop-down list that cannot be
/// typed into.
class DriveComboBox : public QComboBox
{
    Q_OBJECT

public:
    enum Role
    {
        MountPointRole = Qt::UserRole + 3
    };

    /// Lists fixed, network and CD/DVD drives, with the first one selected.
    explicit DriveComboBox(QWidget* parent = nullptr);
    ~DriveComboBox() override;

    DriveTypes driveTypes() const { return m_driveTypes; }
    /// Reads the drives again and selects the first.
    void setDriveTypes(DriveTypes types);

    /// How far in from the row's left edge the icon is drawn.
    int offset() const { return m_offset; }
    void setOffset(int offset);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    /// The selected drive's mount point as bytes, empty for none.
    QByteArray drive() const;

    /// Where the volumes come from (the system's mounts unless a test passes its own); the
    /// list is read again at once. An empty function restores the system's.
    using VolumeSource = std::function<std::vector<Volume>()>;
    void setVolumeSource(VolumeSource source);

    /// Reads the drives again, keeping the selected one when it is still there.
    void readDrives();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fill(const QByteArray& keep);

    DriveTypes m_driveTypes = {dtFixed, dtRemote, dtCDROM};
    int m_offset = 4;
    int m_itemHeight = 16;
    bool m_shown = false;
    VolumeSource m_volumeSource;
    MountWatcher* m_watcher;
};
