#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

class EncodedTextStream;

/// Names as text a page shows and as JSON its script reads, for a page in the stream's
/// encoding. A character the encoding lacks becomes a character reference in markup (U+FFFD
/// for a C1 control, which a reference would read as a Windows-1252 character) and a \u escape
/// in JSON; a lone surrogate becomes U+FFFD in both.
class HtmlEscaper
{
public:
    explicit HtmlEscaper(const EncodedTextStream& out);

    /// Text for element content and quoted attribute values: & < > " ' as references.
    QString markup(QStringView text);
    /// A JSON string literal, quotes included, that can stand inside a script element: '<',
    /// '>', '&', controls, U+2028 and U+2029 as \u escapes, so no name ends the element,
    /// opens a comment in it or breaks a line.
    QString json(QStringView text);

private:
    bool holds(char32_t character);

    const EncodedTextStream& m_out;
    QHash<char32_t, bool> m_held; ///< per character met outside ASCII: the encoding has it
};
