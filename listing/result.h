#pragma once

#include <QString>
#include <optional>
#include <utility>

/// What the user is told when something could not be done: a message shown as it stands.
struct Failure
{
    QString message;
};

/// A value, or the failure that kept it from being made. Failures cross the layers as this
/// type alone; no exception leaves the function that throws it.
template <typename T> class Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure.message)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    /// The failure's message; empty on success.
    const QString& error() const { return m_failure; }

private:
    std::optional<T> m_value;
    QString m_failure;
};

/// Success, or the failure of something that makes no value.
template <> class Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_failure(std::move(failure.message)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_failure; }

private:
    bool m_failed = false;
    QString m_failure;
};
