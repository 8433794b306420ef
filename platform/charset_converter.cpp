#include "platform/charset_converter.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <langinfo.h>

QByteArray LocaleCharset()
{
    return QByteArray(::nl_langinfo(CODESET));
}

namespace {

// iconv's //TRANSLIT reads the calling thread's LC_CTYPE; under "C" it knows no substitutes.
class Utf8CtypeScope
{
public:
    Utf8CtypeScope() : m_locale(utf8Ctype()), m_previous(m_locale ? ::uselocale(m_locale) : nullptr)
    {
    }
    ~Utf8CtypeScope()
    {
        if (m_locale) {
            ::uselocale(m_previous);
            ::freelocale(m_locale);
        }
    }
    Utf8CtypeScope(const Utf8CtypeScope&) = delete;
    Utf8CtypeScope& operator=(const Utf8CtypeScope&) = delete;

private:
    // C.UTF-8 is built into glibc from 2.35; older systems usually have en_US.UTF-8.
    static locale_t utf8Ctype()
    {
        for (const char* name : {"C.UTF-8", "en_US.UTF-8"}) {
            if (const locale_t locale = ::newlocale(LC_CTYPE_MASK, name, nullptr))
                return locale;
        }
        return nullptr;
    }

    locale_t m_locale;
    locale_t m_previous;
};

// Input that iconv is given at a time, cut where a character starts.
constexpr size_t WindowBytes = 512;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

size_t utf8SequenceLength(const char* text, size_t left)
{
    const auto lead = static_cast<unsigned char>(*text);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, left);
}

} // namespace

// The converted bytes so far, grown whenever iconv runs out of room.
class CharsetConverter::Output
{
public:
    explicit Output(size_t expected) : m_bytes(qsizetype(expected), Qt::Uninitialized) {}

    // Converts what it can of text (null flushes the shift state), growing the buffer as
    // needed; returns iconv's result with errno as iconv left it.
    size_t run(iconv_t cd, const char** text, size_t* left)
    {
        for (;;) {
            char* out = m_bytes.data() + m_used;
            size_t room = size_t(m_bytes.size() - m_used);
            char** in = const_cast<char**>(text);
            const size_t result = ::iconv(cd, in, left, &out, &room);
            const int error = errno;
            m_used = out - m_bytes.data();
            if (result != size_t(-1) || error != E2BIG) {
                errno = error;
                return result;
            }
            m_bytes.resize(m_bytes.size() * 2 + 16);
        }
    }
    void append(const QByteArray& bytes)
    {
        if (m_used + bytes.size() > m_bytes.size())
            m_bytes.resize(m_used + bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + m_used);
        m_used += bytes.size();
    }
    QByteArray take()
    {
        m_bytes.truncate(m_used);
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    qsizetype m_used = 0;
};

CharsetConverter::CharsetConverter(const QByteArray& charset)
    : m_exact(charset.constData(), "UTF-8"),
      m_translit((charset + "//TRANSLIT").constData(), "UTF-8")
{
}

QByteArray CharsetConverter::convert(const QByteArray& utf8)
{
    const Utf8CtypeScope scope;
    Output out(size_t(utf8.size()) + size_t(utf8.size()) / 8 + 16);
    convertExact(utf8.constData(), size_t(utf8.size()), out);
    return out.take();
}

void CharsetConverter::convertExact(const char* text, size_t length, Output& out)
{
    out.run(m_exact.get(), nullptr, nullptr);
    while (length > 0) {
        // After a character the set lacks, iconv reads its input again from the start: given
        // all at once, a text full of such characters takes quadratic time.
        size_t window = std::min(length, WindowBytes);
        while (window < length && window > 1 && isContinuationByte(text[window]))
            --window;
        length -= window;
        while (out.run(m_exact.get(), &text, &window) == size_t(-1) && window > 0) {
            // Only what the character set lacks goes through transliteration.
            const size_t sequence = utf8SequenceLength(text, window);
            out.run(m_exact.get(), nullptr, nullptr);
            substitute(text, sequence, out);
            text += sequence;
            window -= sequence;
        }
    }
    out.run(m_exact.get(), nullptr, nullptr);
}

void CharsetConverter::substitute(const char* character, size_t length, Output& out)
{
    // A listing repeats the same few characters; iconv works out each one's substitute once.
    const QByteArray key(character, qsizetype(length));
    auto known = m_substitutes.constFind(key);
    if (known == m_substitutes.constEnd())
        known = m_substitutes.insert(key, transliterate(character, length));
    if (!known->isEmpty()) {
        out.append(*known);
        return;
    }
    const char* question = "?";
    size_t one = 1;
    out.run(m_exact.get(), &question, &one);
}

QByteArray CharsetConverter::transliterate(const char* character, size_t length)
{
    Output translit(16);
    translit.run(m_translit.get(), nullptr, nullptr);
    const bool converted = translit.run(m_translit.get(), &character, &length) != size_t(-1) &&
                           translit.run(m_translit.get(), nullptr, nullptr) != size_t(-1);
    return converted ? translit.take() : QByteArray();
}
