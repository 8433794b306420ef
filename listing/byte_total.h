#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>

/// A sum of file sizes, exact far past 2^63 bytes: sparse files make such totals real. Sizes
/// below zero (unknown) add nothing.
class ByteTotal
{
public:
    ByteTotal() = default;

    ByteTotal& operator+=(qint64 size)
    {
        if (size > 0)
            m_value += Value(size);
        return *this;
    }
    ByteTotal& operator+=(const ByteTotal& other)
    {
        m_value += other.m_value;
        return *this;
    }
    friend bool operator==(const ByteTotal&, const ByteTotal&) = default;
    friend bool operator<(const ByteTotal& a, const ByteTotal& b) { return a.m_value < b.m_value; }

    /// The decimal digits, no separators.
    QString toString() const;
    /// The nearest double, for sizes shown in units.
    double toDouble() const { return double(m_value); }
    /// Whether the total fits in a qint64, and then its value.
    bool fitsInt64() const { return m_value <= Value(std::numeric_limits<qint64>::max()); }
    qint64 toInt64() const { return qint64(m_value); }

private:
    // 2^128 bytes: no walk of any file system reaches it.
    __extension__ using Value = unsigned __int128;
    Value m_value = 0;
};
