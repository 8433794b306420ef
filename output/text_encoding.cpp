#include "output/text_encoding.h"

#include "listing/lumbra_error.h"
#include "platform/charset_converter.h"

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
        break;
    case TextEncoding::Ascii:
        return {"ASCII", {}};
    case TextEncoding::Unicode:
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

bool IsUtf8Encoding(TextEncoding encoding, const QByteArray& ansiCharset)
{
    const EncodingForm form = formOf(encoding);
    const QByteArray name = (form.charset ? QByteArray(form.charset) : ansiCharset).toUpper();
    return name == "UTF-8" || name == "UTF8";
}

QByteArray ByteOrderMark(TextEncoding encoding)
{
    return formOf(encoding).byteOrderMark;
}

QByteArray EncodeText(QString text, TextEncoding encoding, const QByteArray& ansiCharset)
{
    if (text.isEmpty())
        return {};
    const EncodingForm form = formOf(encoding);
    const QByteArray charset = form.charset ? QByteArray(form.charset) : ansiCharset;
    // Qt's own UTF-8 encoder is exact (lone surrogates become U+FFFD) and far faster than iconv.
    if (IsUtf8Encoding(encoding, ansiCharset)) {
        QByteArray bytes = text.toUtf8();
        bytes.prepend(form.byteOrderMark);
        return bytes;
    }
    CharsetConverter converter(charset);
    if (!converter.valid())
        throw LumbraError(QStringLiteral("No conversion to the character set \"%1\"")
                              .arg(QString::fromLatin1(charset)));
    QByteArray utf8 = text.toUtf8();
    // A large listing exists in three forms at once otherwise.
    text = QString();
    QByteArray bytes = converter.convert(utf8);
    bytes.prepend(form.byteOrderMark);
    return bytes;
}
