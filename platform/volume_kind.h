#pragma once

#include "platform/mount_info.h"

/// The kinds of drive the system reports, with the system's codes.
enum class DriveKind
{
    Unknown = 0,
    NoRootDir = 1, ///< not recognised: never listed
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CDROM = 5,
    RamDisk = 6
};

/// The kind of a mounted file system. removableDisk tells whether its block device sits on a
/// disk that reports itself removable or hangs off USB; the caller finds that out.
///
/// The root file system is fixed whatever its type; pseudo file systems are not recognised;
/// file systems that are neither on a block device nor of a known kind are unknown.
DriveKind ClassifyMount(const MountEntry& entry, bool removableDisk);

/// Whether the mount's source names a device node, which is how block devices show.
bool IsBlockSource(const MountEntry& entry);
