#pragma once

#include "platform/mount_info.h"
#include "platform/volume_kind.h"

#include <QString>
#include <functional>
#include <vector>

/// A mounted volume as the drive selector lists it.
struct Volume
{
    QByteArray mountPoint; ///< as mountinfo has it: bytes, not always valid UTF-8
    QString displayName;
    DriveKind kind = DriveKind::Unknown;
    quint32 iconIndex = 0; ///< index in the small-icon list; set by the drive selector
};

/// What the volume list needs to know about a mount's block device.
struct DeviceFacts
{
    std::function<bool(const MountEntry&)> removable;
    std::function<QByteArray(const MountEntry&)> label; ///< empty when it has none
};

/// The volumes of parsed mountinfo entries: each mount point once (the mount on top), ordered
/// by mount point, file systems that are not recognised left out. The root "/" is always
/// listed, first, even when no entry mounts it. Icons are not looked up.
std::vector<Volume> BuildVolumes(const std::vector<MountEntry>& entries, const DeviceFacts& facts);

/// "label (/mount/point)", or the mount point's last component instead of a missing label;
/// the root without a label is "/". Control characters become U+FFFD, so it stays one line.
QString VolumeDisplayName(QByteArrayView mountPoint, QByteArrayView label);

/// Undoes udev's \xHH escaping of the names in /dev/disk/by-label.
QByteArray UnescapeUdevName(QByteArrayView name);

/// The mounted volumes of this process's mount namespace, without icons. Only the root when
/// /proc/self/mountinfo cannot be read.
std::vector<Volume> ReadVolumes();
