#include "desktop/program_icon.h"

#include <QFile>
#include <QGuiApplication>

namespace {

constexpr int EmbeddedSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : EmbeddedSizes) {
        const QString file = QStringLiteral(":/lumbra/%1x%1/apps/lumbra.png").arg(size);
        // addFile() takes a missing file without complaint and would make a blank icon.
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? QIcon::fromTheme(DesktopEntryName) : icon;
}

void InstallProgramIcon()
{
    QGuiApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(DesktopEntryName);
}
