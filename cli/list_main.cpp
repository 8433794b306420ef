/*
 * Parses the arguments and either prints the resulting text or runs the request in this process
 * through ListCommand. A PDF request in a program that cannot draw replaces the process with
 * another program instead, which parses the same arguments again.
 */
#include "cli/list_main.h"

#include "cli/command_line.h"
#include "cli/list_command.h"
#include "platform/file_system.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

void say(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// Replaces this process with the window's program running the same request; returns only when
// that program cannot be started.
int handOnToDraw(const QByteArrayList& arguments)
{
    const QByteArray program =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/lumbra"));
    QByteArrayList kept{program, RunListOption};
    kept += arguments;
    std::vector<char*> argv;
    // argv points into the byte arrays of `kept`, so that list must stay alive and unchanged until
    // execv. The closing null pointer marks the end of the arguments.
    for (QByteArray& argument : kept)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A successful execv discards this program's stdio buffers, so pending output has to leave
    // first.
    std::fflush(stdout);
    ::execv(program.constData(), argv.data());
    say(stderr, QCoreApplication::translate("ListCommand", "lumbra-list: cannot start %1 to "
                                                           "write PDF: %2\n")
                    .arg(QFile::decodeName(program), FileSystem::ErrorText(errno)));
    return ListCommand::Failed;
}

} // namespace

int RunListCommand(const QByteArrayList& arguments, bool drawsPdf)
{
    const CommandLine command = CommandLine::parse(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        say(stdout, command.text);
        return 0;
    case CommandLine::Action::Misuse:
        say(stderr, command.text);
        return ListCommand::Failed;
    case CommandLine::Action::List:
        break;
    }
    // Without the drawsPdf test, the program started here would start itself again without end.
    if (command.request.format == TreeFormat::Pdf && !drawsPdf)
        return handOnToDraw(arguments);
    return ListCommand(command.request).run();
}
