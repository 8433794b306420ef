/*
 * Prints through a child process that answers in single lines on its standard output. start()
 * waits for the ready line, print() sends the listing and waits for the printed line, and any
 * other answer is passed on as the error message. print() needs a start() that succeeded.
 */
#include "cli/print_handoff.h"

#include "output/piped_listing.h"

#include <QCoreApplication>

namespace {

QString printingProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lumbra");
}

} // namespace

Result<void> PrintHandoff::start(const QString& printer)
{
    // Only the error channel is forwarded; standard output stays readable for answer().
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QLatin1String(PipedListing::Option)};
    if (!printer.isEmpty())
        arguments.append(printer);
    m_process.start(printingProgram(), arguments);
    if (!m_process.waitForStarted(-1))
        return Failure{QStringLiteral("cannot start %1 to print: %2")
                           .arg(printingProgram(), m_process.errorString())};
    const QString ready = answer();
    if (ready != QLatin1String(PipedListing::Ready)) {
        finish();
        return Failure{ready};
    }
    return {};
}

PrintHandoff::~PrintHandoff()
{
    finish();
}

Result<void> PrintHandoff::print(const QStringList& lines)
{
    m_process.write(PipedListing::encode(lines));
    // The end of input tells the program that the listing is whole.
    m_process.closeWriteChannel();
    const QString printed = answer();
    if (printed != QLatin1String(PipedListing::Printed))
        return Failure{printed};
    m_process.waitForFinished(-1);
    return {};
}

void PrintHandoff::finish()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A listing that is not whole is not printed: the program ends at the end of its input.
    m_process.closeWriteChannel();
    // Allows five seconds for an orderly end, then kills the process and waits up to one second
    // more for it to go.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

QString PrintHandoff::answer()
{
    // Part of a line does not end the loop. The wait returns false once the process has ended, so
    // a program that dies without answering does not block this one.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(-1)) {
    }
    if (m_process.canReadLine())
        return QString::fromUtf8(m_process.readLine().chopped(1));
    m_process.waitForFinished(-1);
    return QStringLiteral("%1 ended without printing (exit status %2)")
        .arg(printingProgram())
        .arg(m_process.exitCode());
}
