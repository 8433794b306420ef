/*
 * Packs lines into one counted block of bytes and unpacks it, refusing a block whose count and
 * lines disagree.
 */
#include "output/piped_listing.h"

QByteArray PipedListing::encode(const QStringList& lines)
{
    QByteArray bytes = QByteArray::number(lines.size()) + '\n';
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

std::optional<QStringList> PipedListing::decode(const QByteArray& bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QByteArrayList parts = bytes.chopped(1).split('\n');
    bool isNumber = false;
    const qsizetype count = parts.takeFirst().toLongLong(&isNumber);
    // Catches a cut that falls just after a line feed: "2\na\n" leaves one part for a count of 2.
    if (!isNumber || count != parts.size())
        return std::nullopt;
    QStringList lines;
    lines.reserve(parts.size());
    for (const QByteArray& part : parts)
        lines.append(QString::fromUtf8(part));
    return lines;
}
