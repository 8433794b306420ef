#pragma once

#include <QByteArray>
#include <QStringView>

/// Whether every character of the text has an exact form in the character set (an iconv name),
/// no transliteration or '?' needed. False when iconv does not know the set.
bool CharsetHolds(const QByteArray& charset, QStringView text);
