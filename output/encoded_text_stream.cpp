#include "output/encoded_text_stream.h"

#include "output/listing_output.h"
#include "platform/charset_coverage.h"

namespace {

constexpr qsizetype PieceLength = 1 << 18; // UTF-16 code units

std::optional<QStringEncoder::Encoding> qtEncoding(TextEncoding encoding,
                                                   const QByteArray& ansiCharset)
{
    if (IsUtf8Encoding(encoding, ansiCharset))
        return QStringEncoder::Utf8;
    if (encoding == TextEncoding::Unicode)
        return QStringEncoder::Utf16LE;
    if (encoding == TextEncoding::BigEndianUnicode)
        return QStringEncoder::Utf16BE;
    return std::nullopt;
}

// Qt's UTF-16 encoders would copy a lone surrogate; its UTF-8 encoder writes U+FFFD. Stateless,
// or it would keep a high surrogate at the end for a next call that never comes.
QString withoutLoneSurrogates(QStringView text)
{
    return QString::fromUtf8(
        QStringEncoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless).encode(text));
}

} // namespace

EncodedTextStream::EncodedTextStream(ListingOutput& output, TextEncoding encoding,
                                     const QByteArray& ansiCharset, Mark mark)
    : m_output(output), m_charset(CharsetOf(encoding, ansiCharset)),
      m_mark(mark == Mark::AsEncoding ? ByteOrderMark(encoding) : QByteArray())
{
    if (const auto qt = qtEncoding(encoding, ansiCharset)) {
        m_qtEncoder.emplace(*qt);
        m_holdsEverything = true;
        m_utf8 = *qt == QStringEncoder::Utf8;
    } else {
        m_iconvEncoder.emplace(encoding, ansiCharset);
        m_holdsEverything = encoding == TextEncoding::Utf7;
        if (!m_iconvEncoder->valid())
            m_output.fail(TextEncoder::NoConversion(encoding, ansiCharset));
    }
    m_pending.reserve(PieceLength);
}

void EncodedTextStream::write(QStringView text)
{
    // Each piece stands alone, so a lone surrogate never pairs with the next piece. Only one at
    // a piece's edge could, so that piece is mended now; any other waits for its block.
    if (!text.isEmpty() && (text.back().isHighSurrogate() || text.front().isLowSurrogate()))
        m_pending += withoutLoneSurrogates(text);
    else
        m_pending += text;
    if (m_pending.size() >= PieceLength)
        encodePending();
}

void EncodedTextStream::write(QLatin1StringView text)
{
    m_pending += text;
    if (m_pending.size() >= PieceLength)
        encodePending();
}

bool EncodedTextStream::holds(QStringView text) const
{
    return m_holdsEverything || CharsetHolds(m_charset, text);
}

void EncodedTextStream::flush()
{
    encodePending();
    m_output.flush();
}

const Result<void>& EncodedTextStream::status() const
{
    return m_output.status();
}

void EncodedTextStream::fail(Failure failure)
{
    m_output.fail(std::move(failure));
}

void EncodedTextStream::encodePending()
{
    if (m_pending.isEmpty())
        return;
    if (!m_mark.isEmpty()) {
        m_output.write(m_mark);
        m_mark.clear();
    }
    // No piece ends in a high surrogate, so none is kept for a next block.
    if (!m_utf8 && !m_pending.isValidUtf16())
        m_pending = withoutLoneSurrogates(m_pending);
    m_output.write(m_qtEncoder ? QByteArray(m_qtEncoder->encode(m_pending))
                               : m_iconvEncoder->encode(m_pending));
    m_pending.resize(0);
}
