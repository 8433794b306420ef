/*
 * Escapes names for a page, as markup or as a JSON literal. markup() and json() both walk the text
 * by code point and ask holds() whether the stream's encoding has the character, writing an escape
 * where it does not. The answers stay in m_held for the life of the escaper, so they count for
 * that one stream.
 */
#include "output/html_escaper.h"

#include "output/encoded_text_stream.h"

namespace {

// The character at i, a lone surrogate as U+FFFD; i moves to its last code unit.
char32_t codePointAt(QStringView text, qsizetype& i)
{
    const QChar c = text[i];
    if (!c.isSurrogate())
        return c.unicode();
    // The bounds test keeps a high surrogate at the end of the text from reading past it. After a
    // pair, i stands on the second unit, and the caller's ++i goes on to the next character.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[++i]);
    return 0xFFFD;
}

void appendUnit(QString& result, char16_t unit)
{
    result += QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
}

} // namespace

HtmlEscaper::HtmlEscaper(const EncodedTextStream& out) : m_out(out) {}

bool HtmlEscaper::holds(char32_t character)
{
    // ASCII is taken as present in whatever encoding, so no lookup is made for it.
    if (character < 0x80 || m_out.holdsEverything())
        return true;
    auto known = m_held.constFind(character);
    if (known == m_held.constEnd()) {
        const char32_t one[] = {character};
        known = m_held.insert(character, m_out.holds(QString::fromUcs4(one, 1)));
    }
    return *known;
}

QString HtmlEscaper::markup(QStringView text)
{
    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = codePointAt(text, i);
        switch (c) {
        case '&':
            result += QLatin1StringView("&amp;");
            break;
        case '<':
            result += QLatin1StringView("&lt;");
            break;
        case '>':
            result += QLatin1StringView("&gt;");
            break;
        case '"':
            result += QLatin1StringView("&quot;");
            break;
        case '\'':
            result += QLatin1StringView("&#39;");
            break;
        default:
            // holds() accepts all ASCII, so the test below 0xA0 can meet only 0x80 to 0x9F.
            if (holds(c))
                result += QStringView(QChar::fromUcs4(c));
            else if (c < 0xA0)
                result += QLatin1StringView("&#xfffd;");
            else
                result += QStringLiteral("&#x%1;").arg(uint(c), 0, 16);
        }
    }
    return result;
}

QString HtmlEscaper::json(QStringView text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = codePointAt(text, i);
        if (c == '"' || c == '\\') {
            result += u'\\';
            result += char16_t(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == 0x2028 || c == 0x2029 ||
                   (c >= 0x7F && c < 0xA0)) {
            appendUnit(result, char16_t(c));
        } else if (holds(c)) {
            result += QStringView(QChar::fromUcs4(c));
        } else if (c > 0xFFFF) {
            const QChar pair[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
            appendUnit(result, pair[0].unicode());
            appendUnit(result, pair[1].unicode());
        } else {
            appendUnit(result, char16_t(c));
        }
    }
    result += u'"';
    return result;
}
