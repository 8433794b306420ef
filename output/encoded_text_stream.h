#pragma once

#include "output/text_encoder.h"
#include "output/text_encoding.h"

#include <QString>
#include <QStringEncoder>
#include <QStringView>
#include <optional>

class ListingOutput;

/// Text written to a listing output in one of the save dialog's encodings: the encoding's
/// byte-order mark once, before the first byte of text (so no text gives no bytes at all), then
/// each piece encoded as the listing writer encodes entries. A lone surrogate is written as
/// U+FFFD. Text is gathered and encoded a few hundred kilobytes at a time.
class EncodedTextStream
{
public:
    enum class Mark
    {
        AsEncoding, ///< the mark ByteOrderMark() gives for the encoding
        None
    };

    /// "ANSI" is ansiCharset. When iconv does not know the character set, the output fails.
    EncodedTextStream(ListingOutput& output, TextEncoding encoding, const QByteArray& ansiCharset,
                      Mark mark = Mark::AsEncoding);

    void write(QStringView text);
    void write(QLatin1StringView text);
    EncodedTextStream& operator<<(QStringView text)
    {
        write(text);
        return *this;
    }
    EncodedTextStream& operator<<(QLatin1StringView text)
    {
        write(text);
        return *this;
    }
    EncodedTextStream& operator<<(const QString& text)
    {
        write(QStringView(text));
        return *this;
    }

    /// Whether every character of the text is written as itself, not as a substitute.
    bool holds(QStringView text) const;
    /// Whether the encoding writes every character as itself (UTF-8, UTF-16 or UTF-7).
    bool holdsEverything() const { return m_holdsEverything; }

    /// Encodes what is gathered and flushes the output.
    void flush();

    /// The output's status: success until something failed.
    const Result<void>& status() const;
    /// Fails the output (ListingOutput::fail).
    void fail(Failure failure);

private:
    void encodePending();

    ListingOutput& m_output;
    QByteArray m_charset;
    QByteArray m_mark;
    bool m_holdsEverything = false;
    bool m_utf8 = false; // Qt's UTF-8 encoder writes U+FFFD for a lone surrogate itself
    std::optional<QStringEncoder> m_qtEncoder;
    std::optional<TextEncoder> m_iconvEncoder;
    QString m_pending;
};
