#include "output/spilled_text.h"

#include "output/encoded_text_stream.h"
#include "output/write_error.h"

#include <QDir>
#include <QStringDecoder>

namespace {

constexpr qsizetype BlockSize = 1 << 16;

[[noreturn]] void fail(const QTemporaryFile& file)
{
    throw WriteError(QStringLiteral("Cannot write a temporary file in \"%1\". %2")
                         .arg(QDir::tempPath(), file.errorString()));
}

} // namespace

SpilledText::SpilledText() : m_file(QDir::tempPath() + QStringLiteral("/lumbra-XXXXXX"))
{
    if (!m_file.open())
        fail(m_file);
}

void SpilledText::append(QStringView text)
{
    m_buffer += text.toUtf8();
    if (m_buffer.size() >= BlockSize)
        spill();
}

void SpilledText::spill()
{
    if (m_file.write(m_buffer) != m_buffer.size())
        fail(m_file);
    m_buffer.resize(0);
}

void SpilledText::copyTo(EncodedTextStream& out)
{
    spill();
    if (!m_file.seek(0))
        fail(m_file);
    QStringDecoder decoder(QStringDecoder::Utf8);
    while (!m_file.atEnd()) {
        const QByteArray block = m_file.read(BlockSize);
        if (block.isEmpty())
            fail(m_file);
        out << QString(decoder.decode(block));
    }
}
