#include "cli/list_main.h"
#include "desktop/icon_theme.h"
#include "desktop/pdf_report_writer.h"
#include "desktop/piped_listing_print.h"
#include "desktop/program_icon.h"
#include "output/piped_listing.h"
#include "platform/file_system.h"
#include "platform/heap_reuse.h"
#include "platform/local_time_zone.h"
#include "platform/stop_signals.h"
#include "platform/translations.h"
#include "ui/main_window.h"
#include "ui/standard_icons.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// The printing half of lumbra-list --print; with no display to connect to, it draws offscreen.
int printPipedListing(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    QCoreApplication::setApplicationName(QStringLiteral("lumbra-list"));
    const QStringList arguments = QCoreApplication::arguments();
    return PipedListingPrint::run(arguments.size() > 2 ? arguments.at(2) : QString());
}

// lumbra-list --format pdf runs here, where Qt Gui is at hand; offscreen without a display.
int runListCommand(int argc, char** argv)
{
    QByteArrayList arguments;
    for (int i = 2; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_ALL, "");
    DefaultBrokenPipe();
    ReadLocalTimeZoneOnce();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumbra-list"));
    InstallTranslations(app);
    PdfReportWriter::Register();
    return RunListCommand(arguments, true);
}

constexpr int Misuse = 2;

void say(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

QString usage()
{
    return QCoreApplication::translate("Main", "Usage: lumbra [FOLDER]\n");
}

// The one optional argument, a folder to start in, once Qt has taken its own options. The
// folder stays bytes: its name need not be UTF-8. "--" ends the options, so a folder whose name
// begins with "-" can be given. Returns -1 to go on, or the exit status.
int enterStartFolder(int argc, char** argv)
{
    int first = 1;
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    else if (first < argc && argv[first][0] == '-' && argv[first][1] != '\0') {
        const bool help =
            std::strcmp(argv[first], "--help") == 0 || std::strcmp(argv[first], "-h") == 0;
        say(help ? stdout : stderr, usage());
        return help ? 0 : Misuse;
    }
    if (argc - first > 1) {
        say(stderr, QCoreApplication::translate("Main", "lumbra: only one folder can be given\n") +
                        usage());
        return Misuse;
    }
    if (first == argc)
        return -1;
    const QByteArray folder(argv[first]);
    if (const int error = FileSystem::SetCurrentDirectory(folder)) {
        // Shown as display text: control characters in a name never reach the terminal.
        say(stderr, QCoreApplication::translate("Main", "lumbra: cannot open folder %1: %2\n")
                        .arg(FileSystem::DisplayPath(folder), FileSystem::ErrorText(error)));
        return Misuse;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], PipedListing::Option) == 0)
        return printPipedListing(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], RunListOption) == 0)
        return runListCommand(argc, argv);
    KeepLargeBlocksForReuse();
    QApplication app(argc, argv);
    InstallTranslations(app);
    if (const int status = enterStartFolder(argc, argv); status >= 0)
        return status;
    // The locale's character set decides the "ANSI" encoding of saved listings.
    std::setlocale(LC_ALL, "");
    EnsureIconTheme();
    InstallProgramIcon();
    // The application id names the window class (the entry's StartupWMClass) and the entry.
    QGuiApplication::setApplicationName(QStringLiteral("io.github.lumbra.Lumbra"));
    QGuiApplication::setDesktopFileName(QGuiApplication::applicationName());
    InstallStandardIcons();

    MainWindow Form1;
    Form1.show();
    return app.exec();
}
