#pragma once

#include "listing/result.h"

#include <QProcess>
#include <QStringList>

/// Prints the command's listing through the window's program `lumbra`, found beside the
/// command, so that the command itself links no print support (see PipedListing). The
/// program is started first and holds the printer before the walk begins, as the print
/// button finds the printer before it lists.
class PrintHandoff
{
public:
    PrintHandoff() = default;
    /// Starts the printing program on the printer `printer` (the default one when empty) and
    /// waits until it holds it; fails with its message when it cannot.
    Result<void> start(const QString& printer);
    /// Without print(), the program ends without printing anything.
    ~PrintHandoff();
    PrintHandoff(const PrintHandoff&) = delete;
    PrintHandoff& operator=(const PrintHandoff&) = delete;

    /// Prints the lines as one job; fails with the program's message.
    Result<void> print(const QStringList& lines);

private:
    /// The program's next line of answer; its failure as text when it ended without one.
    QString answer();
    /// Lets the program end, or ends it.
    void finish();

    QProcess m_process;
};
