#pragma once

#include "listing/result.h"
#include "output/text_encoding.h"
#include "platform/charset_converter.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>

/// Encodes text piece after piece, without a byte-order mark, in a character set iconv writes
/// (Qt writes UTF-8 and UTF-16 itself). A piece must end where a character ends. A character the
/// set lacks is written as its best-fit substitute, else as '?'; a lone surrogate is taken as
/// U+FFFD.
class TextEncoder
{
public:
    /// "ANSI" means ansiCharset (an iconv name). Check valid(): iconv may not know the set.
    TextEncoder(TextEncoding encoding, const QByteArray& ansiCharset);

    bool valid() const { return m_iconv.valid(); }
    /// Why an encoder of this set is not valid.
    static Failure NoConversion(TextEncoding encoding, const QByteArray& ansiCharset);

    /// Empty for an encoder that is not valid.
    QByteArray encode(QStringView text);

private:
    QStringEncoder m_utf8{QStringEncoder::Utf8}; // what iconv is given
    CharsetConverter m_iconv;
};
