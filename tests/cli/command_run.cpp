#include "command_run.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Root reads every folder; a denial is real only for a process without root's rights.
void dropRoot()
{
    if (::geteuid() != 0)
        return;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        ::_exit(125);
}

// The build may lie where "nobody" cannot reach (a checkout under /root); a copy of the program
// in a folder of its own, open to all, runs for it.
QString programForNobody()
{
    static QTemporaryDir copies;
    const QString copy = copies.path() + QStringLiteral("/lumbra-list");
    if (!QFile::exists(copy)) {
        QFile::copy(qEnvironmentVariable("LUMBRA_LIST"), copy);
        QFile::setPermissions(copies.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup);
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }
    return copy;
}

} // namespace

CommandRun CommandRun::of(const QStringList& arguments, const Setup& setup)
{
    QProcess process;
    process.setProgram(setup.withoutRoot && ::geteuid() == 0 ? programForNobody()
                                                             : qEnvironmentVariable("LUMBRA_LIST"));
    process.setArguments(arguments);
    // A GUI application (for printing) warns on standard error without a runtime folder.
    QTemporaryDir runtime;
    QProcessEnvironment environment = setup.environment;
    if (!environment.contains("XDG_RUNTIME_DIR"))
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
    process.setProcessEnvironment(environment);
    if (!setup.workingDirectory.isEmpty())
        process.setWorkingDirectory(setup.workingDirectory);
    process.setChildProcessModifier([&setup] {
        if (setup.withoutRoot)
            dropRoot();
        if (setup.inChild)
            setup.inChild();
    });
    process.start();
    CommandRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

QStringList PlainLines(const QByteArray& listing)
{
    QStringList lines = QString::fromUtf8(listing).split(QStringLiteral("\r\n"));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}
