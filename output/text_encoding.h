#pragma once

#include <QByteArray>
#include <QString>

/// The encodings a listing can be saved in, in the order the save dialog lists them.
enum class TextEncoding
{
    Ansi,             ///< the locale's character set, no byte-order mark
    Ascii,            ///< 7-bit, no byte-order mark
    Unicode,          ///< UTF-16 LE with a byte-order mark
    BigEndianUnicode, ///< UTF-16 BE with a byte-order mark
    Utf8,             ///< UTF-8 with a byte-order mark
    Utf7              ///< UTF-7 without a byte-order mark
};

/// The iconv name of the encoding's character set, "ANSI" being ansiCharset.
QByteArray CharsetOf(TextEncoding encoding, const QByteArray& ansiCharset);

/// Whether the encoding writes UTF-8: "UTF-8", or "ANSI" under a UTF-8 locale.
bool IsUtf8Encoding(TextEncoding encoding, const QByteArray& ansiCharset);

/// The byte-order mark the encoding starts with; empty for none.
QByteArray ByteOrderMark(TextEncoding encoding);
