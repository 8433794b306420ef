#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <memory>
#include <unistd.h>

// The count label against its frame, Bevel1: whatever the count, its whole text lies inside the
// frame and clear of every other control. ctest runs this at 96, 120 and 144 PPI.
class CountLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void countFitsItsFrame_data();
    void countFitsItsFrame();
};

namespace {

std::unique_ptr<MainWindow> startIn(TempFolder& folder, int files)
{
    for (int i = 0; i < files; ++i)
        folder.makeFile("f" + QByteArray::number(i) + ".txt");
    if (::chdir(folder.nativePath().constData()) != 0)
        return {};
    return std::make_unique<MainWindow>();
}

QByteArray describe(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return widget->objectName().toLatin1() + QByteArray(" at ") + QByteArray::number(r.x()) + "," +
           QByteArray::number(r.y()) + " size " + QByteArray::number(r.width()) + "x" +
           QByteArray::number(r.height());
}

} // namespace

void CountLabelTest::countFitsItsFrame_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("none") << 0;
    QTest::newRow("a few") << 2;
    QTest::newRow("26") << 26;
    QTest::newRow("888") << 888;
    QTest::newRow("10000") << 10000;
}

void CountLabelTest::countFitsItsFrame()
{
    QFETCH(int, files);
    ErrorBox::setTestHook([](const QString& c, const QString& t) { QFAIL(qPrintable(c + t)); });
    TempFolder folder;
    const auto window = startIn(folder, files);
    QVERIFY(window);
    const auto* label = window->findChild<QLabel*>(QStringLiteral("LblCount"));
    const auto* bevel = window->findChild<QFrame*>(QStringLiteral("Bevel1"));
    QVERIFY(label && bevel);
    QCOMPARE(label->text(), QString::number(files) + QStringLiteral(" Items"));

    // The whole text, drawn inside the frame's lines and on the visible part of the panel.
    QVERIFY2(label->sizeHint().width() <= label->width(), describe(label));
    QRect inside = bevel->geometry().adjusted(bevel->frameWidth(), bevel->frameWidth(),
                                              -bevel->frameWidth(), -bevel->frameWidth());
    inside.setTop(std::max(inside.top(), 0));
    QVERIFY2(inside.contains(label->geometry()), describe(label) + " outside " + describe(bevel));

    // Moved no further left than it must: at its stored place, or against the frame's right.
    const int home = int(std::lround(241 * window->scaleRatio()));
    QVERIFY2(label->x() == home || label->geometry().right() == inside.right(), describe(label));
    qInfo("%s, %s", describe(label).constData(), describe(bevel).constData());

    // The frame keeps its right edge and meets no other control.
    // It widens only for a count that fills it.
    const int storedRight = int(std::lround((220 + 64) * window->scaleRatio())) - 1;
    const int storedLeft = int(std::lround(220 * window->scaleRatio()));
    QCOMPARE(bevel->geometry().right(), storedRight);
    QVERIFY2(bevel->x() == storedLeft || label->x() == inside.left(), describe(bevel));
    for (const QWidget* other :
         bevel->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == bevel || other == label)
            continue;
        QVERIFY2(!bevel->geometry().intersects(other->geometry()),
                 describe(bevel) + " meets " + describe(other));
    }
    ErrorBox::setTestHook({});
}

QTEST_MAIN(CountLabelTest)
#include "count_label_test.moc"
