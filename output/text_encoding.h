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

/// The text in the given encoding in one step, byte-order mark first where the encoding has
/// one; an empty text gives no bytes at all. "ANSI" means ansiCharset (an iconv name). A
/// character an encoding lacks is written as its best-fit substitute, else as '?'.
/// Throws LumbraError when iconv does not know ansiCharset.
QByteArray EncodeText(QString text, TextEncoding encoding, const QByteArray& ansiCharset);

/// Whether the encoding writes UTF-8: "UTF-8", or "ANSI" under a UTF-8 locale.
bool IsUtf8Encoding(TextEncoding encoding, const QByteArray& ansiCharset);

/// The byte-order mark the encoding starts with; empty for none.
QByteArray ByteOrderMark(TextEncoding encoding);
