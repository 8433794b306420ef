#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

/// One line of /proc/self/mountinfo, with the kernel's octal escapes (\040 and friends) undone.
struct MountEntry
{
    unsigned major = 0;
    unsigned minor = 0;
    QByteArray mountPoint;
    QByteArray fsType;
    QByteArray source;
};

/// Parses the text of /proc/self/mountinfo in file order. Lines that do not have the
/// documented form are skipped.
std::vector<MountEntry> ParseMountInfo(QByteArrayView text);

/// Undoes the kernel's mountinfo escaping: a backslash and three octal digits stand for a byte.
QByteArray UnescapeMountField(QByteArrayView field);
