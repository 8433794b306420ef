#pragma once

class QCoreApplication;

/// Loads the program's translation for the user's language (QLocale()), and Qt's own beside it.
/// For a language the program does not ship (English among them) nothing is loaded, so every
/// text stays the program's own. Returns whether a translation of the program was loaded.
bool InstallTranslations(QCoreApplication& application);
