/*
 * Points Qt's theme search at a temporary folder that gets no theme, sets up the icons, then asks
 * for a small icon for each data row and requires that it is not blank. The setup runs once, ahead
 * of the rows. Its two checks establish that no theme can be the source of the icons.
 */
#include "desktop/icon_theme.h"
#include "icon_check.h"
#include "support/temp_folder.h"
#include "ui/standard_icons.h"

#include <QIcon>
#include <QtTest>

// Where no icon theme is installed at all, the style's standard icons stand in.
class StandardIconFallbackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void smallIconsAreNeverBlank_data();
    void smallIconsAreNeverBlank();

private:
    // A member rather than a local of initTestCase, because the search path must stay valid
    // through the data rows.
    TempFolder m_noThemes;
};

void StandardIconFallbackTest::initTestCase()
{
    // Replaced before the two setup calls, so that neither starts from the system's own theme
    // folders.
    QIcon::setThemeSearchPaths({m_noThemes.path()});
    EnsureIconTheme({});
    InstallStandardIcons();
    // A failure here makes Qt Test skip the rows, which would otherwise prove nothing.
    QVERIFY(!QIcon::hasThemeIcon(QStringLiteral("folder")));
    QVERIFY(!QIcon::hasThemeIcon(QStringLiteral("text-x-generic")));
}

void StandardIconFallbackTest::smallIconsAreNeverBlank_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("folder") << QStringLiteral("<folder>");
    QTest::newRow("open folder") << QStringLiteral("<open folder>");
    QTest::newRow("text file") << QStringLiteral("notes.txt");
    QTest::newRow("no suffix") << QStringLiteral("README");
    QTest::newRow("link overlay") << QStringLiteral("<link>");
}

void StandardIconFallbackTest::smallIconsAreNeverBlank()
{
    QFETCH(QString, what);
    QVERIFY(!IsBlank(SmallIconFor(what)));
}

QTEST_MAIN(StandardIconFallbackTest)
#include "standard_icon_fallback_test.moc"
