#include "platform/icon_theme.h"
#include "platform/program_icon.h"
#include "ui/main_window.h"
#include "ui/standard_icons.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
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
