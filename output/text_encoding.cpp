/*
 * Keeps each encoding's character set name and byte-order mark together in one switch, from which
 * the public functions take their answers.
 */
#include "output/text_encoding.h"

namespace {

struct EncodingForm
{
    const char* charset; // null: the ANSI character set
    QByteArray byteOrderMark;
};

EncodingForm formOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi:
        // Leaves the switch for the null charset below, which CharsetOf replaces with ansiCharset.
        break;
    case TextEncoding::Ascii:
        return {"ASCII", {}};
    case TextEncoding::Unicode:
        // The name states the byte order because iconv may add a mark of its own for plain
        // "UTF-16".
        return {"UTF-16LE", QByteArrayLiteral("\xFF\xFE")};
    case TextEncoding::BigEndianUnicode:
        return {"UTF-16BE", QByteArrayLiteral("\xFE\xFF")};
    case TextEncoding::Utf8:
        return {"UTF-8", QByteArrayLiteral("\xEF\xBB\xBF")};
    case TextEncoding::Utf7:
        return {"UTF-7", {}};
    }
    return {nullptr, {}};
}

} // namespace

QByteArray CharsetOf(TextEncoding encoding, const QByteArray& ansiCharset)
{
    const EncodingForm form = formOf(encoding);
    return form.charset ? QByteArray(form.charset) : ansiCharset;
}

bool IsUtf8Encoding(TextEncoding encoding, const QByteArray& ansiCharset)
{
    // Upper case lets "utf-8" and "utf8" match too.
    const QByteArray name = CharsetOf(encoding, ansiCharset).toUpper();
    return name == "UTF-8" || name == "UTF8";
}

QByteArray ByteOrderMark(TextEncoding encoding)
{
    return formOf(encoding).byteOrderMark;
}
