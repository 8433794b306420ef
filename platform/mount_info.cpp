/*
 * Turns mountinfo text into entries: the text is cut at newlines, each line at spaces, and only
 * then are the single fields unescaped. That order matters, because an escaped space turned back
 * too early would split a path into two fields.
 */
#include "platform/mount_info.h"

#include <QList>

namespace {

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// "8:1" into its two numbers.
bool parseDevice(QByteArrayView field, unsigned& major, unsigned& minor)
{
    const qsizetype colon = field.indexOf(':');
    // Rejects a missing colon (-1) and an empty major number (0).
    if (colon <= 0)
        return false;
    bool okMajor = false;
    bool okMinor = false;
    major = field.first(colon).toUInt(&okMajor);
    minor = field.sliced(colon + 1).toUInt(&okMinor);
    return okMajor && okMinor;
}

// Fields: id parent major:minor root mountpoint options [optional...] - fstype source super
bool parseLine(QByteArrayView line, MountEntry& entry)
{
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    qsizetype separator = -1;
    // The number of optional fields varies, so the "-" is searched for from index 6, the first
    // place it can stand.
    for (qsizetype i = 6; i < fields.size(); ++i) {
        if (fields[i] == "-") {
            separator = i;
            break;
        }
    }
    if (separator < 0 || separator + 2 >= fields.size())
        return false;
    if (!parseDevice(fields[2], entry.major, entry.minor))
        return false;
    entry.mountPoint = UnescapeMountField(fields[4]);
    entry.fsType = UnescapeMountField(fields[separator + 1]);
    entry.source = UnescapeMountField(fields[separator + 2]);
    return !entry.mountPoint.isEmpty();
}

} // namespace

QByteArray UnescapeMountField(QByteArrayView field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // "\040" gives 0<<6 | 4<<3 | 0 = 32, a space. A backslash without three octal digits after
        // it is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            out.append(char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                            (field[i + 3] - '0')));
            i += 3;
        } else {
            out.append(field[i]);
        }
    }
    return out;
}

std::vector<MountEntry> ParseMountInfo(QByteArrayView text)
{
    std::vector<MountEntry> entries;
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf('\n', begin);
        if (end < 0)
            end = text.size();
        MountEntry entry;
        if (parseLine(text.sliced(begin, end - begin), entry))
            entries.push_back(std::move(entry));
        // After a last line without a newline this is size + 1, which also ends the loop.
        begin = end + 1;
    }
    return entries;
}
