/*
 * Checks how a usable icon theme is chosen and which icons file names and folders get from it. The
 * start-up slot confirms that no theme is present, sets one up and stores the resulting search
 * paths and theme names; cleanup puts them back after each test, because QIcon's theme settings
 * belong to the whole process. The theme tests build a small theme on disk, point QIcon at it and
 * look at which name stands after EnsureIconTheme. The icon tests compare names or pixels through
 * SmallIconFor and IsBlank, and rely on the start-up state.
 */
#include "desktop/icon_theme.h"
#include "icon_check.h"
#include "support/temp_folder.h"
#include "ui/standard_icons.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QtTest>

namespace {

// A theme "Own" in a temporary folder holding 16-pixel icons of the given "context/name"s.
void makeTheme(TempFolder& folder, const QStringList& icons)
{
    // The theme format wants a section of its own for each directory listed here; the loop below
    // appends them.
    QByteArray index = "[Icon Theme]\nName=Own\nDirectories=16x16/apps,16x16/places,"
                       "16x16/mimetypes\n";
    // Parents come before children, so each makeDir call adds a single level.
    folder.makeDir("Own");
    folder.makeDir("Own/16x16");
    for (const char* context : {"apps", "places", "mimetypes"}) {
        // For "apps" this appends the section [16x16/apps], which must match the entry in
        // Directories letter for letter.
        index += QByteArray("\n[16x16/") + context + "]\nSize=16\nType=Fixed\n";
        folder.makeDir(QByteArray("Own/16x16/") + context);
    }
    folder.makeFile("Own/index.theme", index);
    // One opaque picture serves for every icon, as the test using this theme looks at the theme's
    // name and not at pixels.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    // "places/folder" becomes Own/16x16/places/folder.png. A failed save leaves only this helper,
    // since QVERIFY returns from the function it stands in, but the test is marked as failed all
    // the same.
    for (const QString& icon : icons)
        QVERIFY(image.save(folder.path() + QStringLiteral("/Own/16x16/") + icon + ".png"));
}

} // namespace

class IconThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fallsBackToAdwaitaWithoutTheme();
    void smallIconsAreNeverBlank_data();
    void smallIconsAreNeverBlank();
    void suffixesAreMatchedWhateverTheirCase_data();
    void suffixesAreMatchedWhateverTheirCase();
    void replacesOnlyThemesWithoutMimeIcons_data();
    void replacesOnlyThemesWithoutMimeIcons();
    void searchesTheXdgDataFolders();
    void cleanup();

private:
    // QIcon's settings as initTestCase left them, for cleanup to restore.
    QStringList m_searchPaths;
    QString m_theme;
    QString m_fallbackTheme;
};

void IconThemeTest::initTestCase()
{
    // The offscreen platform sets no theme, as a bare X session would not.
    QCOMPARE(QIcon::hasThemeIcon(QStringLiteral("folder")), false);
    EnsureIconTheme();
    InstallStandardIcons();
    // Stored only now, after the theme is set up, so that cleanup returns to a working theme and
    // not to the empty start.
    m_searchPaths = QIcon::themeSearchPaths();
    m_theme = QIcon::themeName();
    m_fallbackTheme = QIcon::fallbackThemeName();
}

// Runs after each data row as well, so a row that chose "Own" in its temporary folder leaves
// nothing behind for the next.
void IconThemeTest::cleanup()
{
    QIcon::setThemeSearchPaths(m_searchPaths);
    QIcon::setThemeName(m_theme);
    QIcon::setFallbackThemeName(m_fallbackTheme);
}

void IconThemeTest::fallsBackToAdwaitaWithoutTheme()
{
    QCOMPARE(QIcon::themeName(), QStringLiteral("Adwaita"));
    QVERIFY(QIcon::themeSearchPaths().contains(QStringLiteral("/usr/share/icons")));
    // An icon taken from a theme carries the name it was asked for by, so names tell which icon
    // was chosen without comparing pixels.
    QCOMPARE(SmallIconFor(QStringLiteral("<folder>")).name(), QStringLiteral("folder"));
    QCOMPARE(SmallIconFor(QStringLiteral("notes.txt")).name(), QStringLiteral("text-x-generic"));
}

void IconThemeTest::smallIconsAreNeverBlank_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("folder") << QStringLiteral("<folder>");
    QTest::newRow("open folder") << QStringLiteral("<open folder>");
    QTest::newRow("text file") << QStringLiteral("notes.txt");
    QTest::newRow("upper-case suffix") << QStringLiteral("NOTES.TXT");
    QTest::newRow("C source") << QStringLiteral("main.c");
    QTest::newRow("image") << QStringLiteral("photo.png");
    QTest::newRow("no suffix") << QStringLiteral("README");
    QTest::newRow("unknown suffix") << QStringLiteral("data.zqxw");
    QTest::newRow("numeric suffix") << QStringLiteral("core.12345");
    QTest::newRow("link overlay") << QStringLiteral("<link>");
}

void IconThemeTest::smallIconsAreNeverBlank()
{
    QFETCH(QString, what);
    QVERIFY(!IsBlank(SmallIconFor(what)));
}

void IconThemeTest::suffixesAreMatchedWhateverTheirCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sameAs");
    QTest::newRow("upper case first") << QStringLiteral("A.PNG") << QStringLiteral("b.png");
    QTest::newRow("mixed case") << QStringLiteral("notes.tXt") << QStringLiteral("notes.txt");
    // 26 letters, so a suffix must not be cut or skipped for its length when its case is folded.
    QTest::newRow("long suffix") << QStringLiteral("x.ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                 << QStringLiteral("y.abcdefghijklmnopqrstuvwxyz");
    // The same letters in upper and lower case; folding ASCII alone would take them for two
    // different suffixes.
    QTest::newRow("beyond ASCII") << QStringLiteral("x.\u00C9T\u00C9")
                                  << QStringLiteral("y.\u00E9t\u00E9");
    // "PN" is only the start of "PNG" and must get the icon of an unknown suffix, as "zqxw" does.
    QTest::newRow("a shorter suffix is another")
        << QStringLiteral("x.PN") << QStringLiteral("y.zqxw");
}

void IconThemeTest::suffixesAreMatchedWhateverTheirCase()
{
    QFETCH(QString, name);
    QFETCH(QString, sameAs);
    QCOMPARE(SmallIconFor(name).name(), SmallIconFor(sameAs).name());
    // Without this the comparison above would also hold if every file got one and the same icon.
    QVERIFY(SmallIconFor(QStringLiteral("x.TXT")).name() !=
            SmallIconFor(QStringLiteral("x.PNG")).name());
}

void IconThemeTest::replacesOnlyThemesWithoutMimeIcons_data()
{
    QTest::addColumn<QStringList>("icons");
    // False hands EnsureIconTheme an empty list, which leaves it no place to find Adwaita; the
    // theme in use then has to stay, even without MIME icons.
    QTest::addColumn<bool>("systemFolders");
    QTest::addColumn<QString>("expected");
    const QStringList full{QStringLiteral("places/folder"),
                           QStringLiteral("mimetypes/text-x-generic")};
    QTest::newRow("no MIME icons") << QStringList{QStringLiteral("apps/own")} << true << "Adwaita";
    QTest::newRow("folder only") << QStringList{QStringLiteral("places/folder")} << true
                                 << "Adwaita";
    QTest::newRow("folder and text") << full << true << "Own";
    QTest::newRow("no MIME icons, no Adwaita")
        << QStringList{QStringLiteral("apps/own")} << false << "Own";
}

void IconThemeTest::replacesOnlyThemesWithoutMimeIcons()
{
    QFETCH(QStringList, icons);
    QFETCH(bool, systemFolders);
    QFETCH(QString, expected);
    TempFolder folder;
    makeTheme(folder, icons);
    // With only the temporary folder searched and no fallback, Adwaita is out of reach until the
    // system folders are handed over below.
    QIcon::setThemeSearchPaths({folder.path()});
    QIcon::setThemeName(QStringLiteral("Own"));
    QIcon::setFallbackThemeName({});

    EnsureIconTheme(systemFolders ? IconThemeFolders() : QStringList{});
    QCOMPARE(QIcon::themeName(), expected);
    // On a string list startsWith compares the whole first element: the path set before must stay
    // in front of whatever is added.
    QVERIFY(QIcon::themeSearchPaths().startsWith(folder.path()));
}

void IconThemeTest::searchesTheXdgDataFolders()
{
    TempFolder withIcons;
    withIcons.makeDir("icons");
    TempFolder withoutIcons;
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", withoutIcons.nativePath() + ':' + withIcons.nativePath());
    QStringList folders = IconThemeFolders();
    // Put back before the checks, because a failing check returns at once and would leave the
    // changed variable to later tests.
    qputenv("XDG_DATA_DIRS", saved);

    QVERIFY(folders.contains(withIcons.path() + QStringLiteral("/icons")));
    // A data folder counts only if it has an "icons" folder inside.
    QVERIFY(!folders.contains(withoutIcons.path() + QStringLiteral("/icons")));
    QCOMPARE(folders.last(), QStringLiteral("/usr/share/icons"));
    // removeDuplicates returns how many entries it took out, so 0 means that no folder was listed
    // twice.
    QCOMPARE(folders.removeDuplicates(), 0);
}

QTEST_MAIN(IconThemeTest)
#include "icon_theme_test.moc"
