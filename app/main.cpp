#include "desktop/icon_theme.h"
#include "desktop/piped_listing_print.h"
#include "desktop/program_icon.h"
#include "output/piped_listing.h"
#include "ui/main_window.h"
#include "ui/standard_icons.h"

#include <QApplication>
#include <clocale>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], PipedListing::Option) == 0)
        return printPipedListing(argc, argv);
    QApplication app(argc, argv);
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
