// Hostile file names in the file list and the main window: one entry each, stripped once.
#include "support/hostile_names.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_box.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {

QStringList sorted(QStringList texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

QStringList expectedListed()
{
    QStringList texts;
    for (const HostileName& name : HostileNames())
        texts << name.listed;
    return sorted(texts);
}

QString strippedOf(const QString& listed)
{
    for (const HostileName& name : HostileNames()) {
        if (name.listed == listed)
            return name.stripped;
    }
    return QStringLiteral("<not a hostile name>");
}

} // namespace

class HostileListingTest : public QObject
{
    Q_OBJECT

private slots:
    void eachNameIsOneEntry();
    void windowStripsEachEntryOnce();

private:
    // A window started in a folder of hostile names, listing all of them.
    struct Window
    {
        Window()
        {
            MakeHostileNames(folder);
            QVERIFY(::chdir(folder.nativePath().constData()) == 0);
            ErrorBox::SetTestHook([this](const QString&, const QString& text) { boxes << text; });
            form = std::make_unique<TForm1>();
            form->findChild<QLineEdit*>("edMask")->setText(QStringLiteral("*"));
        }
        ~Window() { ErrorBox::SetTestHook({}); }
        TJvFileListBox* list() const { return form->findChild<TJvFileListBox*>("FLBox"); }

        TempFolder folder;
        QStringList boxes;
        std::unique_ptr<TForm1> form;
    };
};

void HostileListingTest::eachNameIsOneEntry()
{
    TempFolder folder;
    MakeHostileNames(folder);
    TJvFileListBox list;
    list.setDirectory(folder.path());
    list.setMask(QStringLiteral("*"));
    QCOMPARE(list.Items().count(), HostileNames().size());
    QCOMPARE(sorted(list.Items().texts()), expectedListed());
}

void HostileListingTest::windowStripsEachEntryOnce()
{
    Window window;
    const QStringList full = window.list()->Items().texts();
    QCOMPARE(sorted(full), expectedListed());

    window.form->findChild<QCheckBox*>("cbExt")->click();
    const QStringList stripped = window.list()->Items().texts();
    QCOMPARE(stripped.size(), full.size());
    for (int i = 0; i < full.size(); ++i)
        QCOMPARE(stripped[i], strippedOf(full[i]));

    // Moving the selection does not shorten them again.
    window.list()->setCurrentIndex(window.list()->model()->index(0, 0));
    QTest::keyClick(window.list(), Qt::Key_Down);
    QCOMPARE(window.list()->Items().texts(), stripped);
    QCOMPARE(window.form->findChild<QLabel*>("LblCount")->text(),
             QStringLiteral("%1 Items").arg(full.size()));
    QVERIFY(window.boxes.isEmpty());
}

QTEST_MAIN(HostileListingTest)
#include "hostile_listing_test.moc"
