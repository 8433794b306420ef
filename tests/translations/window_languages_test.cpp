/*
 * Checks that the main window speaks the language of the default locale and that its captions fit.
 * Each data row names a locale, says whether a translation should load and lists the expected
 * texts. The test sets the locale, installs the translations, and only then builds a window on a
 * folder of two files, whose texts are gathered in the order of the lists. Locale, translators and
 * error hook belong to the whole process, so they are reset after each row.
 */
#include "platform/file_system.h"
#include "platform/translations.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <memory>

// The window's texts in the user's language, loaded the way the program loads them; in English
// and C locales nothing is loaded and every text is the one it always was.
class WindowLanguagesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
};

namespace {

// What the window shows: captions, the count and the file list's menu, by object name.
QStringList shownTexts(const MainWindow& window)
{
    // The order here is the order of the expected lists: two buttons, five boxes, the count, three
    // actions, eleven texts in all. A text added here needs its place in the list of every
    // language. Each object must exist under its name, as the found pointer is used at once.
    QStringList texts;
    for (const char* name : {"BtnSave", "BtnPrint"})
        texts << window.findChild<QPushButton*>(QLatin1String(name))->text();
    for (const char* name : {"cbExt", "cbIcons", "cbHidden", "cbReadOnly", "cbSystem"})
        texts << window.findChild<QCheckBox*>(QLatin1String(name))->text();
    texts << window.findChild<QLabel*>(QStringLiteral("LblCount"))->text();
    for (const char* name : {"actionCopy", "actionCopyList", "actionPrintPreview"})
        texts << window.findChild<QAction*>(QLatin1String(name))->text();
    return texts;
}

} // namespace

// Qt Test runs this after each data row, also after one that failed, so no row starts with the
// language of the row before.
void WindowLanguagesTest::cleanup()
{
    // Finds the translators that are children of the application. Deleting a QTranslator also
    // removes it from the application, so the next row starts untranslated.
    qDeleteAll(qApp->findChildren<QTranslator*>());
    QLocale::setDefault(QLocale::c());
    ErrorBox::setTestHook({});
}

void WindowLanguagesTest::textsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QStringList>("texts");
    // Shared by the three rows that load nothing. "2 Items" counts the two files the test makes.
    const QStringList english{"Save As File",
                              "Print",
                              "File Ext",
                              "Icons",
                              "Show Hidden Files",
                              "Show Read Only",
                              "Show System Files",
                              "2 Items",
                              "Copy",
                              "Copy List",
                              "Print Preview"};
    QTest::newRow("C") << "C" << false << english;
    QTest::newRow("en_US") << "en_US" << false << english;
    QTest::newRow("en_GB") << "en_GB" << false << english;
    // The count is translated with its number in place, so "2 Elemente" also checks the plural
    // form.
    QTest::newRow("de_DE") << "de_DE" << true
                           << QStringList{"Speichern",      "Drucken",      "Endung",
                                          "Symbole",        "Versteckte",   "Nur lesbare",
                                          "Systemdateien",  "2 Elemente",   "Kopieren",
                                          "Liste kopieren", "Druckvorschau"};
    QTest::newRow("fr_FR") << "fr_FR" << true
                           << QStringList{"Enregistrer",
                                          "Imprimer",
                                          "Suffixe",
                                          "Icônes",
                                          "Fichiers cachés",
                                          "Lecture seule",
                                          "Fichiers système",
                                          "2 éléments",
                                          "Copier",
                                          "Copier la liste",
                                          "Aperçu avant impression"};
    QTest::newRow("es_MX") << "es_MX" << true
                           << QStringList{"Guardar",
                                          "Imprimir",
                                          "Sufijo",
                                          "Iconos",
                                          "Archivos ocultos",
                                          "Solo lectura",
                                          "Archivos de sistema",
                                          "2 elementos",
                                          "Copiar",
                                          "Copiar la lista",
                                          "Vista previa de impresión"};
}

void WindowLanguagesTest::textsFollowTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, translated);
    QFETCH(QStringList, texts);
    // An error box during the row becomes a test failure that shows its caption and text. QFAIL
    // returns from the lambda only, so the rest of the test still runs.
    ErrorBox::setTestHook([](const QString& c, const QString& t) { QFAIL(qPrintable(c + t)); });
    // The locale has to be the default before the translations are installed, as the call is given
    // only the application.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(InstallTranslations(*qApp), translated);

    TempFolder folder;
    folder.makeFile("a.txt");
    folder.makeFile("b.txt");
    // The window is given no path, so the current folder must be set before it is built. It is
    // declared after the folder and therefore destroyed first.
    QVERIFY(FileSystem::SetCurrentDirectory(folder.nativePath()) == 0);
    const MainWindow window;
    QCOMPARE(shownTexts(window), texts);
    // Whole captions in every language: the boxes grow into the room they have.
    QStringList cut;
    for (const auto* box : window.findChildren<QCheckBox*>()) {
        // A check box's size hint covers its indicator as well as its text. The window is never
        // shown, so these are the widths it has once built.
        if (box->sizeHint().width() > box->width())
            cut << QStringLiteral("%1 needs %2, has %3")
                       .arg(box->text())
                       .arg(box->sizeHint().width())
                       .arg(box->width());
    }
    for (const auto* button : window.findChildren<QPushButton*>()) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        // A button is measured by its text plus 8 pixels: a caption 60 wide needs a button of at
        // least 68.
        if (needed + 8 > button->width())
            cut << QStringLiteral("%1 needs %2, has %3")
                       .arg(button->text())
                       .arg(needed + 8)
                       .arg(button->width());
    }
    // The captions are collected first, so one failure names all that are cut, with their widths.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(WindowLanguagesTest)
#include "window_languages_test.moc"
