#include "platform/file_system.h"
#include "platform/icon_theme.h"
#include "platform/program_icon.h"
#include "platform/translations.h"
#include "ui/main_window.h"
#include "ui/standard_icons.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

constexpr int Misuse = 2;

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
        std::fputs("Usage: lumbra [FOLDER]\n", help ? stdout : stderr);
        return help ? 0 : Misuse;
    }
    if (argc - first > 1) {
        std::fputs("lumbra: only one folder can be given\nUsage: lumbra [FOLDER]\n", stderr);
        return Misuse;
    }
    if (first == argc)
        return -1;
    if (const int error = FileSystem::SetCurrentDirectory(QByteArray(argv[first]))) {
        std::fprintf(stderr, "lumbra: cannot open folder %s: %s\n", argv[first],
                     FileSystem::ErrorText(error).toLocal8Bit().constData());
        return Misuse;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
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
