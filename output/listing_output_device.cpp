/*
 * Passes a Qt device's writes on to a listing output.
 */
#include "output/listing_output_device.h"

#include "output/listing_output.h"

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
    m_output.write(QByteArrayView(data, qsizetype(size)));
    // The bytes may only be buffered so far, so a failure can still surface at a later write or at
    // commit().
    return m_output.status() ? size : -1;
}
