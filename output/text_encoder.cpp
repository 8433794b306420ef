#include "output/text_encoder.h"

#include "listing/lumbra_error.h"

#include <QCoreApplication>

TextEncoder::TextEncoder(TextEncoding encoding, const QByteArray& ansiCharset)
    : m_iconv(CharsetOf(encoding, ansiCharset))
{
    if (!m_iconv.valid())
        throw LumbraError(
            QCoreApplication::translate("TextEncoder", "No conversion to the character set \"%1\"")
                .arg(QString::fromLatin1(CharsetOf(encoding, ansiCharset))));
}

QByteArray TextEncoder::encode(QStringView text)
{
    return m_iconv.convert(m_utf8.encode(text));
}
