#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallTranslations(QCoreApplication& application)
{
    // The C locale is the texts' own; looking for its files only costs a short run's start.
    if (QLocale().language() == QLocale::C)
        return false;
    // The .qm files are built into the executables, under this resource prefix.
    auto* own = new QTranslator(&application);
    if (!own->load(QLocale(), QStringLiteral("lumbra"), QStringLiteral("_"),
                   QStringLiteral(":/lumbra/translations"))) {
        delete own;
        return false;
    }
    application.installTranslator(own);
    // Qt's texts (dialog buttons, the file dialog, --help's headings) in the same language.
    auto* qt = new QTranslator(&application);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(qt);
    else
        delete qt;
    return true;
}
