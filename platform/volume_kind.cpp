/*
 * Sorts a mount by its file system type and source, both compared as plain bytes. ClassifyMount
 * runs the tests in a fixed order and the first match decides, so a mount that fits several kinds
 * gets the earliest one.
 */
#include "platform/volume_kind.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool isOneOf(QByteArrayView type, const auto& names)
{
    return std::any_of(names.begin(), names.end(),
                       [type](std::string_view name) { return type == QByteArrayView(name); });
}

// The prefix takes in both "cgroup" and "cgroup2".
bool isPseudo(QByteArrayView type)
{
    static constexpr std::array<std::string_view, 17> names = {
        "proc",      "sysfs",      "devtmpfs",    "devpts",     "mqueue",   "debugfs",
        "tracefs",   "securityfs", "pstore",      "bpf",        "configfs", "fusectl",
        "hugetlbfs", "autofs",     "binfmt_misc", "rpc_pipefs", "nsfs"};
    // nfsd is the NFS server's control file system, not a network mount.
    return type.startsWith("cgroup") || type == "nfsd" || isOneOf(type, names);
}

// The source counts too, so a disc in /dev/sr0 is optical whatever its file system.
bool isOptical(const MountEntry& entry)
{
    static constexpr std::array<std::string_view, 2> names = {"iso9660", "udf"};
    return isOneOf(entry.fsType, names) || entry.source.startsWith("/dev/sr");
}

bool isNetwork(QByteArrayView type)
{
    static constexpr std::array<std::string_view, 8> names = {
        "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "ceph", "glusterfs", "davfs"};
    // The prefix covers "nfs4" but would also match "nfsd", so isPseudo has to be asked first.
    return type.startsWith("nfs") || isOneOf(type, names);
}

bool isRam(QByteArrayView type)
{
    return type == "tmpfs" || type == "ramfs";
}

} // namespace

bool IsBlockSource(const MountEntry& entry)
{
    // The bare prefix "/dev/" has five characters and names no device.
    return entry.source.startsWith("/dev/") && entry.source.size() > 5;
}

DriveKind ClassifyMount(const MountEntry& entry, bool removableDisk)
{
    if (entry.mountPoint == "/")
        return DriveKind::Fixed;
    if (isPseudo(entry.fsType))
        return DriveKind::NoRootDir;
    // Must come before the block device test, which /dev/sr0 would pass as well.
    if (isOptical(entry))
        return DriveKind::CDROM;
    if (isNetwork(entry.fsType))
        return DriveKind::Remote;
    if (isRam(entry.fsType))
        return DriveKind::RamDisk;
    if (IsBlockSource(entry))
        return removableDisk ? DriveKind::Removable : DriveKind::Fixed;
    return DriveKind::Unknown;
}
