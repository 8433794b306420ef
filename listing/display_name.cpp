#include "listing/display_name.h"

#include <QStringDecoder>

QString DecodedUtf8(QByteArrayView bytes)
{
    // QString::fromUtf8 drops a leading U+FEFF; in a name it is a character like any other.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QString NameText(QByteArrayView nameOnDisk)
{
    return DecodedUtf8(nameOnDisk);
}

QString DisplayName(QByteArrayView nameOnDisk)
{
    QString text = DecodedUtf8(nameOnDisk);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    return text;
}
