#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

/// Puts the process in a time zone given as a POSIX TZ rule (no zone files needed) while it
/// lives, so local times in outputs are known.
class FixedTimeZone
{
public:
    explicit FixedTimeZone(const char* rule) : m_had(qEnvironmentVariableIsSet("TZ"))
    {
        m_previous = qgetenv("TZ");
        qputenv("TZ", rule);
        ::tzset();
    }
    ~FixedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

private:
    bool m_had;
    QByteArray m_previous;
};

/// Central European time: +01:00 in winter, +02:00 in summer.
constexpr const char* CentralEuropeanRule = "CET-1CEST,M3.5.0,M10.5.0/3";
