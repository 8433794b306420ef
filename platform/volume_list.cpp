/*
 * Builds the list of volumes from the mount table, sysfs and udev's label links. ReadVolumes
 * gathers the text and the labels and wraps the device look-ups as DeviceFacts; BuildVolumes then
 * works on these alone, so it can run on made-up entries. It keeps one entry for each mount point,
 * classifies it, drops the unrecognised kinds and names the rest.
 */
#include "platform/volume_list.h"

#include "listing/display_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

QByteArray lastComponent(const QByteArray& path)
{
    // Without a slash lastIndexOf gives -1, so the whole path is returned; for "/" the result is
    // empty.
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray canonical(const QByteArray& path)
{
    // Resolves links such as those in /dev/mapper, so that a source matches the keys of
    // readLabels(). A path that does not exist gives an empty result.
    return QFile::encodeName(QFileInfo(QFile::decodeName(path)).canonicalFilePath());
}

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming takes off the newline sysfs ends its values with, so the flag compares equal to
    // "1".
    return file.read(64).trimmed();
}

// The disk of a block device: /sys/dev/block/M:m leads to the partition or the whole disk.
bool isRemovableDevice(const MountEntry& entry)
{
    unsigned major = entry.major;
    unsigned minor = entry.minor;
    struct stat st;
    // The node's own number is preferred, because some file systems, btrfs among them, show a
    // device number in mountinfo that belongs to no disk.
    if (::stat(entry.source.constData(), &st) == 0 && S_ISBLK(st.st_mode)) {
        major = ::major(st.st_rdev);
        minor = ::minor(st.st_rdev);
    }
    const QString link = QStringLiteral("/sys/dev/block/%1:%2").arg(major).arg(minor);
    const QString device = QFileInfo(link).canonicalFilePath();
    if (device.isEmpty())
        return false;
    // Tested before the flag, since many USB hard disks report themselves as not removable.
    if (device.contains(QLatin1String("/usb")))
        return true;
    QByteArray removable = readSmallFile(device + QLatin1String("/removable"));
    if (removable.isEmpty()) // a partition: the flag is on its disk
        removable = readSmallFile(device + QLatin1String("/../removable"));
    return removable == "1";
}

// Device node (canonical) to label, from udev's /dev/disk/by-label links.
QHash<QByteArray, QByteArray> readLabels()
{
    QHash<QByteArray, QByteArray> labels;
    const QDir dir(QStringLiteral("/dev/disk/by-label"));
    // The links lead to device nodes, which Qt lists only with QDir::System.
    for (const QFileInfo& link :
         dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QByteArray device = QFile::encodeName(link.canonicalFilePath());
        if (!device.isEmpty())
            labels.insert(device, UnescapeUdevName(QFile::encodeName(link.fileName())));
    }
    return labels;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString VolumeDisplayName(QByteArrayView mountPoint, QByteArrayView label)
{
    const QByteArray point = mountPoint.toByteArray();
    // Only an unlabelled root is shortened; with the label "data" it becomes "data (/)".
    if (label.isEmpty() && point == "/")
        return QStringLiteral("/");
    const QByteArray name = label.isEmpty() ? lastComponent(point) : label.toByteArray();
    return (DisplayName(name) + QStringLiteral(" (") + DisplayName(point) + u')').trimmed();
}

QByteArray UnescapeUdevName(QByteArrayView name)
{
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // "\x20" gives 2 * 16 + 0 = 32, a space; an incomplete escape is copied unchanged.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            hexValue(name[i + 2]) >= 0 && hexValue(name[i + 3]) >= 0) {
            out.append(char(hexValue(name[i + 2]) * 16 + hexValue(name[i + 3])));
            i += 3;
        } else {
            out.append(name[i]);
        }
    }
    return out;
}

std::vector<Volume> BuildVolumes(const std::vector<MountEntry>& entries, const DeviceFacts& facts)
{
    // Later lines mount over earlier ones at the same point; the map also orders them.
    std::map<QByteArray, const MountEntry*> top;
    // The map holds pointers into entries and to the local root, so both must outlive it.
    for (const MountEntry& entry : entries)
        top[entry.mountPoint] = &entry;
    // In a chroot, a container or a sandbox "/" need not be a mount point; it is a drive anyway.
    MountEntry root;
    root.mountPoint = QByteArrayLiteral("/");
    // Adds the root only where no entry has it. Its empty type and source do no harm, as
    // ClassifyMount goes by the mount point "/" first.
    top.try_emplace(root.mountPoint, &root);

    std::vector<Volume> volumes;
    for (const auto& [point, entry] : top) {
        const bool block = IsBlockSource(*entry);
        // The device is looked up only for block sources.
        const DriveKind kind = ClassifyMount(*entry, block && facts.removable(*entry));
        if (kind == DriveKind::NoRootDir)
            continue;
        const QByteArray label = block ? facts.label(*entry) : QByteArray();
        volumes.push_back({point, VolumeDisplayName(point, label), kind, 0});
    }
    return volumes;
}

std::vector<Volume> ReadVolumes()
{
    // Without /proc (a bare chroot) there is still the root.
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QHash<QByteArray, QByteArray> labels = readLabels();
    const DeviceFacts facts{isRemovableDevice, [&labels](const MountEntry& entry) {
                                return labels.value(canonical(entry.source));
                            }};
    return BuildVolumes(ParseMountInfo(text), facts);
}
