/*
 * Follows mounts from the kernel's text to the list of volumes shown to a user. ParseMountInfo
 * splits the text into entries and undoes its escapes, ClassifyMount gives an entry its drive
 * kind, and BuildVolumes sorts, filters and names the result. Input comes from line, and the
 * questions about devices are answered by facts, so the tests need no real mounts or disks. The
 * escape and naming functions are also tested alone with awkward input.
 */
#include "platform/mount_info.h"
#include "platform/volume_kind.h"
#include "platform/volume_list.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// One mountinfo line with optional fields, as the kernel writes them.
QByteArray line(const char* point, const char* type, const char* source, const char* dev = "8:1")
{
    // The number of optional fields, here two, varies, and the lone "-" marks their end. Blanks
    // separate the fields, so a caller must write a blank inside point or source as \\040.
    return QByteArray("36 25 ") + dev + " / " + point + " rw,relatime shared:1 master:2 - " + type +
           ' ' + source + " rw\n";
}

// Escapes are a backslash and three octal digits: 040 is 32, a blank, 011 is 9, a tab, and 134 is
// 92, the backslash itself. The first entry has no optional fields and the second has one, so the
// type cannot be found by a fixed position.
TEST(ParseMountInfo, ReadsFieldsAndUndoesEscapes)
{
    const QByteArray text =
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "40 27 8:17 / /media/USB\\040Stick\\011x rw shared:7 - vfat /dev/sdb1 rw\n"
        "41 27 0:50 /sub /mnt/back\\134slash rw - cifs //server/my\\040share rw\n"
        "not a mountinfo line\n"
        "42 27 0:51 / /mnt/short rw\n"; // no separator: skipped
    const std::vector<MountEntry> entries = ParseMountInfo(text);
    // Of five lines, the two that do not parse are dropped without stopping the rest. The count is
    // asserted because the indexes below rely on it.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].fsType, "ext4");
    EXPECT_EQ(entries[0].source, "/dev/vda");
    EXPECT_EQ(entries[0].major, 254u);
    EXPECT_EQ(entries[0].minor, 0u);
    EXPECT_EQ(entries[1].mountPoint, "/media/USB Stick\tx");
    EXPECT_EQ(entries[1].fsType, "vfat");
    EXPECT_EQ(entries[1].minor, 17u);
    EXPECT_EQ(entries[2].mountPoint, "/mnt/back\\slash");
    EXPECT_EQ(entries[2].source, "//server/my share");
}

// In "\\04b" only two octal digits follow, in "\\x" none, and the last backslash ends the text.
// All of these stay as they are.
TEST(ParseMountInfo, KeepsBackslashesThatAreNoEscape)
{
    EXPECT_EQ(UnescapeMountField("a\\04b\\x\\"), "a\\04b\\x\\");
    EXPECT_EQ(UnescapeMountField("\\040\\012"), " \n");
}

// removableDisk is what the system would say about the device. It is passed to ClassifyMount
// separately because mountinfo does not tell it.
struct KindCase
{
    const char* point;
    const char* type;
    const char* source;
    bool removableDisk;
    DriveKind kind;
};

class ClassifyMountTest : public testing::TestWithParam<KindCase>
{
};

TEST_P(ClassifyMountTest, GivesTheKind)
{
    const KindCase& c = GetParam();
    // Goes through the parser, so the fields reach ClassifyMount in the form they have in real
    // use.
    const std::vector<MountEntry> entries = ParseMountInfo(line(c.point, c.type, c.source));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(ClassifyMount(entries[0], c.removableDisk), c.kind)
        << c.point << ' ' << c.type << ' ' << c.source;
}

// The order of the rules matters. The mount point "/" wins over the type, so nfs4 is Fixed there
// but Remote at /net/b. Optical media win over the removable flag, as /dev/sr0 shows, and are
// known by type (udf on a loop device) or by source (auto on /dev/sr1). The flag then decides
// between Removable and Fixed for ordinary disks. An overlay is Fixed only as the root and Unknown
// elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ClassifyMountTest,
    testing::Values(
        // The root file system is fixed whatever it is.
        KindCase{"/", "ext4", "/dev/vda", false, DriveKind::Fixed},
        KindCase{"/", "overlay", "overlay", false, DriveKind::Fixed},
        KindCase{"/", "nfs4", "srv:/root", false, DriveKind::Fixed},
        KindCase{"/home", "btrfs", "/dev/mapper/home", false, DriveKind::Fixed},
        KindCase{"/media/stick", "vfat", "/dev/sdb1", true, DriveKind::Removable},
        KindCase{"/media/cd", "iso9660", "/dev/sr0", true, DriveKind::CDROM},
        KindCase{"/media/dvd", "udf", "/dev/loop3", false, DriveKind::CDROM},
        KindCase{"/media/odd", "auto", "/dev/sr1", false, DriveKind::CDROM},
        KindCase{"/net/a", "nfs", "srv:/a", false, DriveKind::Remote},
        KindCase{"/net/b", "nfs4", "srv:/b", false, DriveKind::Remote},
        KindCase{"/net/c", "cifs", "//srv/c", false, DriveKind::Remote},
        KindCase{"/net/d", "smb3", "//srv/d", false, DriveKind::Remote},
        KindCase{"/net/e", "smbfs", "//srv/e", false, DriveKind::Remote},
        KindCase{"/net/f", "fuse.sshfs", "me@srv:", false, DriveKind::Remote},
        KindCase{"/net/g", "9p", "share", false, DriveKind::Remote},
        KindCase{"/net/h", "ceph", "mon:/", false, DriveKind::Remote},
        KindCase{"/net/i", "glusterfs", "srv:/vol", false, DriveKind::Remote},
        KindCase{"/net/j", "davfs", "https://srv/dav", false, DriveKind::Remote},
        KindCase{"/run", "tmpfs", "tmpfs", false, DriveKind::RamDisk},
        KindCase{"/mnt/ram", "ramfs", "none", false, DriveKind::RamDisk},
        KindCase{"/proc", "proc", "proc", false, DriveKind::NoRootDir},
        KindCase{"/sys", "sysfs", "sysfs", false, DriveKind::NoRootDir},
        KindCase{"/dev", "devtmpfs", "udev", false, DriveKind::NoRootDir},
        KindCase{"/dev/pts", "devpts", "devpts", false, DriveKind::NoRootDir},
        KindCase{"/sys/fs/cgroup", "cgroup2", "cgroup2", false, DriveKind::NoRootDir},
        KindCase{"/sys/fs/cgroup/cpu", "cgroup", "cgroup", false, DriveKind::NoRootDir},
        KindCase{"/dev/mqueue", "mqueue", "mqueue", false, DriveKind::NoRootDir},
        KindCase{"/sys/kernel/debug", "debugfs", "debugfs", false, DriveKind::NoRootDir},
        KindCase{"/sys/kernel/tracing", "tracefs", "tracefs", false, DriveKind::NoRootDir},
        KindCase{"/sys/kernel/security", "securityfs", "securityfs", false, DriveKind::NoRootDir},
        KindCase{"/sys/fs/pstore", "pstore", "pstore", false, DriveKind::NoRootDir},
        KindCase{"/sys/fs/bpf", "bpf", "bpf", false, DriveKind::NoRootDir},
        KindCase{"/sys/kernel/config", "configfs", "configfs", false, DriveKind::NoRootDir},
        KindCase{"/sys/fs/fuse/connections", "fusectl", "fusectl", false, DriveKind::NoRootDir},
        KindCase{"/dev/hugepages", "hugetlbfs", "hugetlbfs", false, DriveKind::NoRootDir},
        KindCase{"/proc/sys/fs/binfmt_misc", "autofs", "systemd-1", false, DriveKind::NoRootDir},
        KindCase{"/proc/sys/fs/binfmt_misc", "binfmt_misc", "binfmt_misc", false,
                 DriveKind::NoRootDir},
        KindCase{"/run/rpc_pipefs", "rpc_pipefs", "sunrpc", false, DriveKind::NoRootDir},
        KindCase{"/run/netns/x", "nsfs", "nsfs", false, DriveKind::NoRootDir},
        // The NFS server's control file system is no network drive.
        KindCase{"/proc/fs/nfsd", "nfsd", "nfsd", false, DriveKind::NoRootDir},
        // Neither on a block device nor of a known kind.
        KindCase{"/var/lib/docker/x", "overlay", "overlay", false, DriveKind::Unknown},
        KindCase{"/tank", "zfs", "tank/data", false, DriveKind::Unknown}));

// The first function tells whether a device is removable, the second gives its label. Both capture
// copies, so the result can outlive the arguments. A source not in labels gets an empty label.
DeviceFacts facts(QByteArray removableSource, QHash<QByteArray, QByteArray> labels)
{
    return {[removableSource](const MountEntry& e) { return e.source == removableSource; },
            [labels](const MountEntry& e) { return labels.value(e.source); }};
}

TEST(BuildVolumes, OrdersByMountPointKeepsTheTopMountAndLeavesPseudoOut)
{
    // The input is deliberately out of order and has /mnt/z twice. The later mount hides the
    // earlier one, so the network share must win over the disk.
    const QByteArray text = line("/", "ext4", "/dev/vda") + line("/proc", "proc", "proc") +
                            line("/mnt/z", "ext4", "/dev/sdc1") +
                            line("/mnt/my\\040disk", "ext4", "/dev/sdd1") +
                            line("/media/stick", "vfat", "/dev/sdb1") +
                            line("/mnt/z", "cifs", "//srv/z") + // mounted over the disk
                            line("/dev/pts", "devpts", "devpts") + line("/run", "tmpfs", "tmpfs");
    const std::vector<Volume> volumes =
        BuildVolumes(ParseMountInfo(text), facts("/dev/sdb1", {{"/dev/sdd1", "Backup"}}));

    // Eight mounts less two pseudo file systems and one hidden mount leave five. Asserting this
    // first also keeps the loop within expected.
    ASSERT_EQ(volumes.size(), 5u);
    // A label comes first in the name, otherwise the last part of the path, and the full path
    // follows in brackets. The root without a label is just "/".
    const struct
    {
        const char* point;
        const char* name;
        DriveKind kind;
    } expected[] = {
        {"/", "/", DriveKind::Fixed},
        {"/media/stick", "stick (/media/stick)", DriveKind::Removable},
        {"/mnt/my disk", "Backup (/mnt/my disk)", DriveKind::Fixed},
        {"/mnt/z", "z (/mnt/z)", DriveKind::Remote},
        {"/run", "run (/run)", DriveKind::RamDisk},
    };
    for (size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_EQ(volumes[i].mountPoint, QByteArray(expected[i].point)) << i;
        EXPECT_EQ(volumes[i].displayName, QString::fromUtf8(expected[i].name)) << i;
        EXPECT_EQ(volumes[i].kind, expected[i].kind) << i;
    }
}

TEST(BuildVolumes, KeepsTheMountPointsBytes)
{
    // The byte E9 followed by "t" or by the end is not valid UTF-8, as on a volume with Latin-1
    // names.
    const QByteArray latin1 = "/mnt/\xe9t\xe9";
    const std::vector<Volume> volumes =
        BuildVolumes(ParseMountInfo(line(latin1.constData(), "ext4", "/dev/sdc1")), facts("", {}));
    // The root comes first even where mountinfo does not name it.
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].mountPoint, QByteArray("/"));
    // The mount point keeps its raw bytes, since a path decoded with replacement characters would
    // no longer name the folder.
    EXPECT_EQ(volumes[1].mountPoint, latin1);
    // Only the name for display is decoded, and each invalid byte becomes one U+FFFD.
    EXPECT_EQ(volumes[1].displayName, QStringLiteral("\uFFFDt\uFFFD (/mnt/\uFFFDt\uFFFD)"));
}

// In "  Data  " the leading blanks go and the two trailing ones stay, which with the separating
// blank makes three before the bracket.
TEST(VolumeDisplayName, NamesLabelPointAndRoot)
{
    EXPECT_EQ(VolumeDisplayName("/", ""), QStringLiteral("/"));
    EXPECT_EQ(VolumeDisplayName("/", "system"), QStringLiteral("system (/)"));
    EXPECT_EQ(VolumeDisplayName("/mnt/data", ""), QStringLiteral("data (/mnt/data)"));
    EXPECT_EQ(VolumeDisplayName("/mnt/data", "  Data  "), QStringLiteral("Data   (/mnt/data)"));
    // A newline in a mount point must not break the entry into two lines.
    EXPECT_EQ(VolumeDisplayName("/mnt/a\nb", ""), QStringLiteral("a\uFFFDb (/mnt/a\uFFFDb)"));
}

// An escape needs "\\x" and two hex digits: 20 is a blank and 2f a slash. "\\xZZ" has no hex
// digits and "\\x4" has only one, so both stay unchanged.
TEST(UnescapeUdevName, DecodesHexEscapes)
{
    EXPECT_EQ(UnescapeUdevName("My\\x20Disk"), "My Disk");
    EXPECT_EQ(UnescapeUdevName("a\\x2fb\\xZZ\\x4"), "a/b\\xZZ\\x4");
}

} // namespace
