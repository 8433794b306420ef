#pragma once

#include <QString>

/// The text without its extension: the last full stop and what follows it, unless a backslash
/// or colon stands after that full stop. Lengths are UTF-16 code units.
QString StripFileExt(const QString& text);
