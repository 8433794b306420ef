/*
 * Checks that the program icon has real pixels at each tested size and reaches both the
 * application and a shown window. The window test installs the icon first, then compares cache
 * keys with it.
 */
#include "desktop/program_icon.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWindow>
#include <QtTest>

namespace {

// Opaque pixels in the middle: the icon has been drawn, not just sized.
bool drawnAt(const QIcon& icon, int size)
{
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    // A pixmap can come back smaller than asked, so the size is compared before the centre pixel,
    // (16, 16) for size 32, is read.
    return image.size() == QSize(size, size) && qAlpha(image.pixel(size / 2, size / 2)) == 255;
}

} // namespace

class ProgramIconTest : public QObject
{
    Q_OBJECT

private slots:
    void embedsEverySize_data();
    void embedsEverySize();
    void windowAndTaskBarShowIt();
};

void ProgramIconTest::embedsEverySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

void ProgramIconTest::embedsEverySize()
{
    QFETCH(int, size);
    const QIcon icon = ProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    QVERIFY(drawnAt(icon, size));
}

void ProgramIconTest::windowAndTaskBarShowIt()
{
    // Without this, the checks below could pass on an icon set earlier.
    QVERIFY(QApplication::windowIcon().isNull());
    InstallProgramIcon();
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(drawnAt(icon, 32));

    TempFolder folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        MainWindow form;
        form.show();
        QCOMPARE(form.windowIcon().cacheKey(), icon.cacheKey());
        // The handle is null until show() has created the native window.
        QVERIFY(form.windowHandle());
        QCOMPARE(form.windowHandle()->icon().cacheKey(), icon.cacheKey());
    }
    QDir::setCurrent(previous);
}

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
