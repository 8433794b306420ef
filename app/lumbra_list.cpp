#include "cli/command_line.h"
#include "cli/list_command.h"
#include "platform/local_time_zone.h"
#include "platform/stop_signals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <memory>

namespace {

// With no display to connect to, a GUI application draws offscreen.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool printing)
{
    if (!printing)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Printing and PDF draw text, which only a GUI application can.
bool drawsText(const QByteArrayList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (argument == "--print" || argument == "--format=pdf" ||
            (argument == "--format" && i + 1 < arguments.size() && arguments[i + 1] == "pdf"))
            return true;
    }
    return false;
}

} // namespace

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
    // Everything but drawing runs without a GUI application.
    const auto application = makeApplication(argc, argv, drawsText(arguments));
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
