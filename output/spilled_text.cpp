/*
 * Buffers text as UTF-8, writes it to a temporary file in blocks, and reads it back into the
 * output stream. The first failure stops further writing and reading and is handed to the stream
 * at the end.
 */
#include "output/spilled_text.h"

#include "output/encoded_text_stream.h"

#include <QDir>
#include <QStringDecoder>

namespace {

constexpr qsizetype BlockSize = 1 << 16;

} // namespace

SpilledText::SpilledText() : m_file(QDir::tempPath() + QStringLiteral("/lumbra-XXXXXX"))
{
    if (!m_file.open())
        fail();
}

void SpilledText::fail()
{
    if (m_status)
        m_status = Failure{QStringLiteral("Cannot write a temporary file in \"%1\". %2")
                               .arg(QDir::tempPath(), m_file.errorString())};
}

void SpilledText::append(QStringView text)
{
    if (!m_status)
        return;
    m_buffer += text.toUtf8();
    if (m_buffer.size() >= BlockSize)
        spill();
}

void SpilledText::spill()
{
    if (m_status && m_file.write(m_buffer) != m_buffer.size())
        fail();
    // Emptied after a failure too.
    m_buffer.resize(0);
}

void SpilledText::copyTo(EncodedTextStream& out)
{
    spill();
    if (m_status && !m_file.seek(0))
        fail();
    // One decoder serves all blocks, since it carries over a character whose bytes are split
    // between two reads.
    QStringDecoder decoder(QStringDecoder::Utf8);
    while (m_status && !m_file.atEnd()) {
        const QByteArray block = m_file.read(BlockSize);
        if (block.isEmpty())
            fail();
        else
            out << QString(decoder.decode(block));
    }
    if (!m_status)
        out.fail(Failure{m_status.error()});
}
