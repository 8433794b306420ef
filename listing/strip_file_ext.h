#pragma once

#include <QString>
#include <QStringView>

/// The text without its extension: the last full stop and what follows it, unless a backslash
/// or colon stands after that full stop. Lengths are UTF-16 code units.
QString StripFileExt(const QString& text);

/// How many code units of the text StripFileExt keeps.
qsizetype StrippedLength(QStringView text);

/// What StripFileExt cuts, without the full stop; empty for none.
QStringView FileExt(QStringView text);
