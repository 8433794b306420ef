#pragma once

#include "support/temp_folder.h"

#include <QProcess>
#include <QString>
#include <QStringList>

/// A print system of the test's own: a cupsd on a socket in a temporary folder, with file
/// queues that write what they print to PDF files there. The constructor points this process
/// at it (CUPS_SERVER), so make it before anything asks the print system a question.
class PrivateCups
{
public:
    PrivateCups();
    ~PrivateCups();

    /// Starts the scheduler; returns what went wrong, empty on success.
    QString start();

    /// Adds a queue printing through the Generic PDF driver to outputOf(name).
    void addQueue(const QString& name);
    void removeQueue(const QString& name);
    void setDefault(const QString& name);
    /// The queues the scheduler has.
    QStringList queues() const;

    QString outputOf(const QString& queue) const;
    /// How many jobs the scheduler holds, finished or not, for one queue or all of them.
    int jobCount(const QString& queue = {}) const;
    /// Waits until no job is pending or processing; false when that takes unreasonably long.
    bool waitUntilIdle() const;
    /// The page log: per finished job "queue|job id|job name|copies", newest last.
    QStringList pageLog() const;

private:
    QString run(const QString& program, const QStringList& arguments) const;
    void writeConfiguration() const;

    TempFolder m_folder;
    QProcess m_cupsd;
};
