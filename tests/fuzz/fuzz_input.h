#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>

/// Turns the fuzzer's bytes into two texts, split at the first NUL character.
///
/// The first byte picks the reading of the rest: odd reads UTF-16 code units (little endian),
/// so lone surrogates and unpaired halves occur; even reads UTF-8, which keeps seeds readable.
inline std::pair<QString, QString> FuzzTexts(const uint8_t* data, size_t size)
{
    QString all;
    if (size > 0 && (data[0] & 1)) {
        for (size_t i = 1; i + 1 < size; i += 2)
            all.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    } else if (size > 0) {
        all = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    }
    const qsizetype nul = all.indexOf(QChar(0));
    if (nul < 0)
        return {all, QString()};
    return {all.left(nul), all.mid(nul + 1)};
}
