#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

class ListingOutput;

/// A write-only, sequential device over a listing output, for Qt classes that write to a
/// QIODevice. A failed write is kept rather than thrown through Qt's code; throwIfFailed()
/// throws it afterwards.
class ListingOutputDevice : public QIODevice
{
public:
    explicit ListingOutputDevice(ListingOutput& output);

    bool isSequential() const override { return true; }
    /// Throws the first write failure again, as WriteError.
    void throwIfFailed() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    ListingOutput& m_output;
    std::optional<QString> m_failure;
};
