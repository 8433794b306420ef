#include "cli/command_line.h"
#include "cli/list_command.h"
#include "platform/local_time_zone.h"
#include "platform/stop_signals.h"
#include "platform/translations.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    // The locale's character set decides the "ANSI" encoding.
    std::setlocale(LC_ALL, "");
    DefaultBrokenPipe();
    ReadLocalTimeZoneOnce();
    QCoreApplication::setApplicationName(QStringLiteral("lumbra-list"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMBRA_VERSION));

    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    // Printing is handed to the window's program, so the command needs no GUI application.
    QCoreApplication application(argc, argv);
    // Messages and --help in the user's language; the listing's formats never change with it.
    InstallTranslations(application);
    const CommandLine command = CommandLine::parse(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fputs(command.text.toUtf8().constData(), stdout);
        return 0;
    case CommandLine::Action::Misuse:
        std::fputs(command.text.toUtf8().constData(), stderr);
        return ListCommand::Failed;
    case CommandLine::Action::List:
        break;
    }
    return ListCommand(command.request).run();
}
