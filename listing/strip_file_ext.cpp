/*
 * Scans back from the end for one cut position, from which both the stripped text and the
 * extension are taken.
 */
#include "listing/strip_file_ext.h"

QString StripFileExt(const QString& text)
{
    return text.left(StrippedLength(text));
}

qsizetype StrippedLength(QStringView text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'.')
            return i;
        if (c == u'\\' || c == u':')
            break;
    }
    return text.size();
}

QStringView FileExt(QStringView text)
{
    const qsizetype kept = StrippedLength(text);
    // "a." gives an empty view too, though its full stop is cut.
    return kept < text.size() ? text.mid(kept + 1) : QStringView();
}
