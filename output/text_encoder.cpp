/*
 * Encodes in two steps: the text becomes UTF-8, which the iconv converter built for the chosen
 * character set then turns into the final bytes.
 */
#include "output/text_encoder.h"

#include <QCoreApplication>

TextEncoder::TextEncoder(TextEncoding encoding, const QByteArray& ansiCharset)
    : m_iconv(CharsetOf(encoding, ansiCharset))
{
}

Failure TextEncoder::NoConversion(TextEncoding encoding, const QByteArray& ansiCharset)
{
    return {QCoreApplication::translate("TextEncoder", "No conversion to the character set \"%1\"")
                .arg(QString::fromLatin1(CharsetOf(encoding, ansiCharset)))};
}

QByteArray TextEncoder::encode(QStringView text)
{
    if (!valid())
        return {};
    return m_iconv.convert(m_utf8.encode(text));
}
