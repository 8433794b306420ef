/*
 * Feeds mountinfo text through ParseMountInfo and BuildVolumes and compares the volumes that come
 * out, order included, with an expected list. Each case builds its text from line(), and the test
 * flattens the resulting volumes into Listed values that gtest can compare and print. DeviceFacts
 * is filled with two lambdas, so labels come from a fixed table and not from the machine's
 * devices. The expected lists share one rule: the root is there exactly once and comes first.
 */
#include "platform/mount_info.h"
#include "platform/volume_kind.h"
#include "platform/volume_list.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>
#include <ostream>
#include <type_traits>
#include <vector>

namespace {

// A mount point as bytes, whichever form Volume keeps it in.
template <typename Point> QByteArray bytesOf(const Point& point)
{
    // The branch not taken is discarded at compile time, so each one only has to compile for its
    // own type of point.
    if constexpr (std::is_same_v<Point, QString>)
        return QFile::encodeName(point);
    else
        return QByteArray(point);
}

QByteArray line(const char* point, const char* type, const char* source)
{
    // line("/usr", "ext4", "/dev/vdb") gives "36 25 8:1 / /usr rw,relatime shared:1 - ext4
    // /dev/vdb rw". The ids are the same on every line, so no case can rest on them. The point
    // goes in unescaped and must hold no space, which would shift the fields.
    return QByteArray("36 25 8:1 / ") + point + " rw,relatime shared:1 - " + type + ' ' + source +
           " rw\n";
}

struct Listed
{
    QByteArray point;
    QString name;
    DriveKind kind;

    bool operator==(const Listed&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Listed& v)
    {
        return out << '{' << v.point.constData() << ", " << v.name.toStdString() << ", "
                   << int(v.kind) << '}';
    }
};

struct RootCase
{
    const char* what;
    QByteArray mountInfo;
    std::vector<Listed> expected;
};

void PrintTo(const RootCase& c, std::ostream* out)
{
    *out << c.what;
}

class RootListedFirst : public testing::TestWithParam<RootCase>
{
};

TEST_P(RootListedFirst, WhateverMountinfoSays)
{
    const RootCase& c = GetParam();
    // Sources not in this table, such as /dev/vdb, get an empty label; the expected name then
    // comes from the path, as in "usr (/usr)".
    const QHash<QByteArray, QByteArray> labels{{"/dev/vda", "system"}, {"/dev/sdb1", "Data"}};
    const DeviceFacts facts{[](const MountEntry&) { return false; },
                            [labels](const MountEntry& e) { return labels.value(e.source); }};
    std::vector<Listed> listed;
    for (const Volume& volume : BuildVolumes(ParseMountInfo(c.mountInfo), facts))
        listed.push_back({bytesOf(volume.mountPoint), volume.displayName, volume.kind});
    EXPECT_EQ(listed, c.expected);
}

// Also expected where a tmpfs is the root, though /run on tmpfs counts as RamDisk.
const Listed plainRoot{"/", QStringLiteral("/"), DriveKind::Fixed};

INSTANTIATE_TEST_SUITE_P(
    Mountinfo, RootListedFirst,
    testing::Values(
        // No /proc in a bare chroot: nothing to read, the root is there all the same.
        RootCase{"nothing", "", {plainRoot}},
        RootCase{"chroot with binds",
                 line("/proc", "proc", "proc") + line("/usr", "ext4", "/dev/vdb") +
                     line("/dev/pts", "devpts", "devpts"),
                 {plainRoot, {"/usr", QStringLiteral("usr (/usr)"), DriveKind::Fixed}}},
        RootCase{"container without a root mount",
                 line("/run", "tmpfs", "tmpfs") + line("/mnt/data", "ext4", "/dev/sdb1"),
                 {plainRoot,
                  {"/mnt/data", QStringLiteral("Data (/mnt/data)"), DriveKind::Fixed},
                  {"/run", QStringLiteral("run (/run)"), DriveKind::RamDisk}}},
        RootCase{"only pseudo file systems",
                 line("/proc", "proc", "proc") + line("/sys", "sysfs", "sysfs"),
                 {plainRoot}},
        // Where mountinfo has the root, it is listed from its entry as before.
        RootCase{"root with a label",
                 line("/mnt/data", "ext4", "/dev/sdb1") + line("/", "ext4", "/dev/vda"),
                 {{"/", QStringLiteral("system (/)"), DriveKind::Fixed},
                  {"/mnt/data", QStringLiteral("Data (/mnt/data)"), DriveKind::Fixed}}},
        RootCase{"root mounted over",
                 line("/", "ext4", "/dev/vda") + line("/", "tmpfs", "tmpfs"),
                 {plainRoot}},
        RootCase{"sandbox root on tmpfs", line("/", "tmpfs", "tmpfs"), {plainRoot}}));

} // namespace
