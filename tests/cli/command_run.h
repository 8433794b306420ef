#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>

/// One run of the lumbra-list program the build made ($LUMBRA_LIST) to its end.
struct CommandRun
{
    int status = -1; ///< exit status; -1 when it did not exit normally
    QByteArray out;
    QByteArray err;

    /// How the child is set up beyond its arguments.
    struct Setup
    {
        QString workingDirectory;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        bool withoutRoot = false;      ///< run as "nobody" when the test runs as root
        std::function<void()> inChild; ///< runs in the child before exec, after the above
    };

    static CommandRun of(const QStringList& arguments, const Setup& setup);
    static CommandRun of(const QStringList& arguments) { return of(arguments, Setup()); }
};

/// Lines of a plain listing, CR LF ends taken off.
QStringList PlainLines(const QByteArray& listing);
