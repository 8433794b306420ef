#pragma once

#include <QIODevice>

class ListingOutput;

/// A write-only, sequential device over a listing output, for Qt classes that write to a
/// QIODevice. A write fails once the output has failed; the output keeps why.
class ListingOutputDevice : public QIODevice
{
public:
    explicit ListingOutputDevice(ListingOutput& output);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    ListingOutput& m_output;
};
