#include "listing/display_name.h"

QString NameText(QByteArrayView nameOnDisk)
{
    return QString::fromUtf8(nameOnDisk);
}

QString DisplayName(QByteArrayView nameOnDisk)
{
    QString text = QString::fromUtf8(nameOnDisk);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    return text;
}
