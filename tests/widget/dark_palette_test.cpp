#include "platform/file_system.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <memory>

// The file list and the tree drawn under a dark colour scheme. Every colour of the scheme below
// has a channel at or under 0x40, and so has every blend of them (anti-aliased text): a pixel
// whose three channels are all light comes from a colour the scheme did not give.
class DarkPaletteTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drawsOnlyTheSchemesColours_data();
    void drawsOnlyTheSchemesColours();
    void followsASwitchWhileOpen();
    void lightSchemeShowsThroughTheProbe();

private:
    QList<QPoint> lightPixels(const char* view);
    void startWindow();

    QPalette m_original;
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
};

namespace {

constexpr int Light = 0xa0;

QPalette darkScheme()
{
    QPalette dark;
    const auto set = [&dark](QPalette::ColorRole role, QRgb rgb) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            dark.setColor(group, role, QColor::fromRgb(rgb));
    };
    set(QPalette::Window, 0x202020);
    set(QPalette::WindowText, 0xe8c000);
    set(QPalette::Base, 0x101418);
    set(QPalette::AlternateBase, 0x181c20);
    set(QPalette::Text, 0xe8c000);
    set(QPalette::Button, 0x282828);
    set(QPalette::ButtonText, 0xe8c000);
    set(QPalette::Highlight, 0x2050a0);
    set(QPalette::HighlightedText, 0x40ff90);
    set(QPalette::Light, 0x383838);
    set(QPalette::Midlight, 0x303030);
    set(QPalette::Mid, 0x181818);
    set(QPalette::Dark, 0x101010);
    set(QPalette::Shadow, 0x000000);
    set(QPalette::BrightText, 0xff4000);
    set(QPalette::ToolTipBase, 0x202020);
    set(QPalette::ToolTipText, 0xe8c000);
    set(QPalette::PlaceholderText, 0x806000);
    return dark;
}

} // namespace

void DarkPaletteTest::init()
{
    m_original = QApplication::palette();
    ErrorBox::setTestHook([](const QString& c, const QString& t) { QFAIL(qPrintable(c + t)); });
    m_folder = std::make_unique<TempFolder>();
    m_folder->makeFile("a.txt");
    m_folder->makeFile("b.txt");
    m_folder->makeDir("sub");
    m_folder->makeDir("other");
    QVERIFY(FileSystem::SetCurrentDirectory(m_folder->nativePath()) == 0);
}

void DarkPaletteTest::cleanup()
{
    m_window.reset();
    m_folder.reset();
    QApplication::setPalette(m_original);
    ErrorBox::setTestHook({});
}

void DarkPaletteTest::startWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A selected entry with the focus: highlight, highlighted text and the focus frame drawn.
    auto* list = m_window->findChild<FileListView*>(QStringLiteral("FLBox"));
    QVERIFY(list);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    QVERIFY(list->selectionModel()->isSelected(list->model()->index(1, 0)));
}

QList<QPoint> DarkPaletteTest::lightPixels(const char* view)
{
    auto* widget = m_window->findChild<QWidget*>(QLatin1String(view));
    if (!widget)
        return {QPoint(-1, -1)};
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QPoint> light;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > Light)
                light << QPoint(x, y);
        }
    }
    return light;
}

void DarkPaletteTest::drawsOnlyTheSchemesColours_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("file list") << "FLBox";
    QTest::newRow("tree") << "DLBox";
}

void DarkPaletteTest::drawsOnlyTheSchemesColours()
{
    QFETCH(QString, view);
    QApplication::setPalette(darkScheme());
    startWindow();
    const QList<QPoint> light = lightPixels(view.toLatin1().constData());
    QVERIFY2(light.isEmpty(), qPrintable(QStringLiteral("%1 light pixels, the first at %2,%3")
                                             .arg(light.size())
                                             .arg(light.value(0).x())
                                             .arg(light.value(0).y())));
}

void DarkPaletteTest::followsASwitchWhileOpen()
{
    // The desktop turns dark while the window is open; Qt hands the change on through events.
    startWindow();
    QVERIFY(!lightPixels("FLBox").isEmpty());
    QApplication::setPalette(darkScheme());
    QTRY_VERIFY(lightPixels("FLBox").isEmpty());
    QTRY_VERIFY(lightPixels("DLBox").isEmpty());
}

void DarkPaletteTest::lightSchemeShowsThroughTheProbe()
{
    // The same drawing under a light scheme is full of light pixels: the probe sees colours.
    QPalette light = darkScheme();
    light.setColor(QPalette::Base, Qt::white);
    QApplication::setPalette(light);
    startWindow();
    QVERIFY(lightPixels("FLBox").size() > 100);
    QVERIFY(lightPixels("DLBox").size() > 100);
}

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
