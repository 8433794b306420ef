#pragma once

#include "platform/unique_iconv.h"

#include <QByteArray>
#include <QHash>

/// The character set of the user's locale, as nl_langinfo(CODESET) reports it once the program
/// has called setlocale(LC_ALL, ""): the stand-in for the active ANSI code page.
QByteArray LocaleCharset();

/// Converts UTF-8 text to one character set through iconv. A character the set lacks becomes
/// its transliteration, else '?'; conversion never fails on a character. Substitutes come from
/// a fixed UTF-8 LC_CTYPE, so they do not depend on the user's environment.
class CharsetConverter
{
public:
    /// valid() tells whether iconv converts to charset at all.
    explicit CharsetConverter(const QByteArray& charset);

    bool valid() const { return m_exact.valid() && m_translit.valid(); }

    /// The whole text in one step; utf8 must be valid UTF-8 (as QString::toUtf8() gives).
    QByteArray convert(const QByteArray& utf8);

private:
    class Output;
    void substitute(const char* character, size_t length, Output& out);
    QByteArray transliterate(const char* character, size_t length);
    void convertExact(const char* text, size_t length, Output& out);

    UniqueIconv m_exact;
    UniqueIconv m_translit;
    // Per UTF-8 character the set lacks: its transliteration, empty when there is none.
    QHash<QByteArray, QByteArray> m_substitutes;
};
