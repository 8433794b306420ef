#include "output/listing_output_device.h"

#include "output/listing_output.h"
#include "output/write_error.h"

ListingOutputDevice::ListingOutputDevice(ListingOutput& output) : m_output(output)
{
    open(QIODevice::WriteOnly);
}

qint64 ListingOutputDevice::readData(char*, qint64)
{
    return -1;
}

qint64 ListingOutputDevice::writeData(const char* data, qint64 size)
{
    if (m_failure)
        return -1;
    try {
        m_output.write(QByteArrayView(data, qsizetype(size)));
    } catch (const LumbraError& error) {
        m_failure = error.message();
        return -1;
    }
    return size;
}

void ListingOutputDevice::throwIfFailed() const
{
    if (m_failure)
        throw WriteError(*m_failure);
}
