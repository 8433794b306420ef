/*
 * Runs a CUPS scheduler inside a temporary folder and controls it through the command-line tools.
 * The constructor only sets the environment; start() writes two configuration files, launches
 * cupsd and polls until it answers, and the queue and job methods make sense only after that.
 * Tools started through run() inherit CUPS_SERVER and so reach the same socket. Printed files,
 * logs and settings share the one folder, which ties the paths in the configuration to those built
 * in the other methods.
 */
#include "private_cups.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>

namespace {

// Generous: the machines are shared; this only stops a hung scheduler from hanging the test.
constexpr int PatienceMs = 60000;

// Given explicit directories, findExecutable() ignores PATH, so the sbin tools are found even when
// the user's PATH leaves them out.
const QStringList ToolDirs = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                              QStringLiteral("/sbin"), QStringLiteral("/bin")};

QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(name, ToolDirs);
}

QString genericPdfPpd()
{
    const QString usual = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
    return QFile::exists(usual) ? usual : QString();
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

PrivateCups::PrivateCups()
{
    // A value starting with a slash is taken as a domain socket. It must match the Listen line in
    // writeConfiguration().
    qputenv("CUPS_SERVER", QFile::encodeName(m_folder.path() + QStringLiteral("/cups.sock")));
    // Nothing of the machine's own print set-up may leak in: client.conf, lpoptions, $PRINTER.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(m_folder.path()));
    // Either variable would override the default queue chosen with setDefault().
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(PatienceMs))
            m_cupsd.kill();
        // Returns at once if cupsd has already ended. After a kill it waits for the process to go,
        // before m_cupsd and m_folder are destroyed.
        m_cupsd.waitForFinished();
    }
}

// mkdir() fails when tmp already exists, so this, and with it start(), works once per object.
void PrivateCups::writeConfiguration() const
{
    const QString root = m_folder.path();
    // The filters run as lp: they must reach the folder and write their temporary files.
    const QByteArray temp = QFile::encodeName(root + QStringLiteral("/tmp"));
    // The mode given to mkdir() is narrowed by the umask; chmod() sets exactly 01777, writable for
    // everyone with the sticky bit.
    if (::chmod(QFile::encodeName(root).constData(), 0755) != 0 ||
        ::mkdir(temp.constData(), 0700) != 0 || ::chmod(temp.constData(), 01777) != 0)
        qFatal("cannot prepare %s", qPrintable(root));
    // arg() replaces every %1 at once. FileDevice Yes admits the file: addresses that addQueue()
    // uses.
    writeFile(root + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                             "StateDir %1/state\nCacheDir %1/cache\nErrorLog %1/error_log\n"
                             "AccessLog %1/access_log\nPageLog %1/page_log\nFileDevice Yes\n")
                  .arg(root));
    // arg() leaves %p, %j and %{...} alone, as no digit follows the percent sign.
    writeFile(root + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                             "DefaultAuthType None\n"
                             "PageLogFormat \"%p|%j|%{job-name}|%{copies}\"\n")
                  .arg(root));
}

QString PrivateCups::start()
{
    const QString cupsd = tool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || tool(QStringLiteral("lpadmin")).isEmpty() || genericPdfPpd().isEmpty())
        return QStringLiteral("cupsd, lpadmin or the Generic PDF driver is missing: "
                              "install scripts/packages.txt");
    writeConfiguration();
    const QString root = m_folder.path();
    m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    // -f keeps cupsd in the foreground, so m_cupsd stays attached to the scheduler itself and the
    // destructor can stop it.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + "/cupsd.conf",
                          QStringLiteral("-s"), root + "/cups-files.conf"});
    if (!m_cupsd.waitForStarted(PatienceMs))
        return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
    const QDeadlineTimer deadline(PatienceMs);
    // A started process may not be listening yet, so lpstat is asked until the scheduler replies.
    while (!run(tool(QStringLiteral("lpstat")), {QStringLiteral("-r")})
                .startsWith(QStringLiteral("scheduler is running"))) {
        if (m_cupsd.state() == QProcess::NotRunning || deadline.hasExpired())
            return QStringLiteral("cupsd does not answer; see ") + root + "/error_log";
        QThread::msleep(20);
    }
    return {};
}

// Returns standard output only and ignores the exit code, which lets start() poll while lpstat
// still fails. A program that cannot be started also ends in qFatal.
QString PrivateCups::run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(PatienceMs))
        qFatal("%s did not finish", qPrintable(program));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void PrivateCups::addQueue(const QString& name)
{
    // After -p, -E enables the queue and makes it accept jobs; placed before it, the same option
    // would ask for encryption.
    run(tool(QStringLiteral("lpadmin")),
        {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
         QStringLiteral("file:") + outputOf(name), QStringLiteral("-P"), genericPdfPpd()});
}

void PrivateCups::removeQueue(const QString& name)
{
    run(tool(QStringLiteral("lpadmin")), {QStringLiteral("-x"), name});
}

void PrivateCups::setDefault(const QString& name)
{
    run(tool(QStringLiteral("lpadmin")), {QStringLiteral("-d"), name});
}

QStringList PrivateCups::queues() const
{
    QStringList names;
    const QStringList lines = run(tool(QStringLiteral("lpstat")), {QStringLiteral("-e")})
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        names << line.trimmed();
    return names;
}

QString PrivateCups::outputOf(const QString& queue) const
{
    return m_folder.path() + QStringLiteral("/") + queue + QStringLiteral(".pdf");
}

int PrivateCups::jobCount(const QString& queue) const
{
    // -W has to come before -o to affect it. lpstat prints one line per job, so three lines count
    // as 3.
    QStringList arguments{QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")};
    if (!queue.isEmpty())
        arguments << queue;
    return int(
        run(tool(QStringLiteral("lpstat")), arguments).split(u'\n', Qt::SkipEmptyParts).size());
}

bool PrivateCups::waitUntilIdle() const
{
    const QDeadlineTimer deadline(PatienceMs);
    // Without -W, lpstat -o lists unfinished jobs only, so empty output means idle. A job must be
    // submitted before this is called to be waited for.
    while (!run(tool(QStringLiteral("lpstat")), {QStringLiteral("-o")}).trimmed().isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QStringList PrivateCups::pageLog() const
{
    // No log file yet gives an empty list, not an error.
    QFile file(m_folder.path() + QStringLiteral("/page_log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // The final newline yields an empty last piece, skipped here. Quotes from the configured
    // format are dropped: "a|1|memo|2" in quotes becomes a|1|memo|2, and a quote inside a job name
    // goes too.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QString::fromUtf8(line).remove(u'"');
    return lines;
}
