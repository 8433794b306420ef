#include "cli/list_main.h"
#include "platform/local_time_zone.h"
#include "platform/stop_signals.h"
#include "platform/translations.h"

#include <QCoreApplication>
#include <clocale>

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
    // Printing and PDF are the window's program's work, so the command needs no GUI application.
    QCoreApplication application(argc, argv);
    // Messages and --help in the user's language; the listing's formats never change with it.
    InstallTranslations(application);
    return RunListCommand(arguments, false);
}
