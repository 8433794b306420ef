#pragma once

#include <iconv.h>
#include <utility>

/// Owns an iconv conversion descriptor and closes it once.
class UniqueIconv
{
public:
    UniqueIconv() = default;
    /// Opens a conversion from fromCode to toCode; valid() tells whether iconv knows both.
    UniqueIconv(const char* toCode, const char* fromCode) : m_cd(::iconv_open(toCode, fromCode)) {}
    UniqueIconv(UniqueIconv&& other) noexcept : m_cd(std::exchange(other.m_cd, invalid())) {}
    UniqueIconv& operator=(UniqueIconv&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_cd = std::exchange(other.m_cd, invalid());
        }
        return *this;
    }
    UniqueIconv(const UniqueIconv&) = delete;
    UniqueIconv& operator=(const UniqueIconv&) = delete;
    ~UniqueIconv() { reset(); }

    iconv_t get() const { return m_cd; }
    bool valid() const { return m_cd != invalid(); }
    void reset()
    {
        if (valid())
            ::iconv_close(m_cd);
        m_cd = invalid();
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd = invalid();
};
