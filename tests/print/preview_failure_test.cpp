#include "private_cups.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/print_dialog.h"
#include "ui/print_preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

/// A preview that fails inside the print dialog tells why in the error box and leaves the
/// dialog as it was: it can still print.
class PreviewFailureTest : public QObject
{
    Q_OBJECT

public:
    explicit PreviewFailureTest(PrivateCups& cups) : m_cups(cups) {}

private slots:
    void initTestCase();
    void failedPreviewKeepsTheDialog();

private:
    PrivateCups& m_cups;
};

void PreviewFailureTest::initTestCase()
{
    const QString problem = m_cups.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    m_cups.addQueue(QStringLiteral("q"));
    m_cups.setDefault(QStringLiteral("q"));
}

void PreviewFailureTest::failedPreviewKeepsTheDialog()
{
    TempFolder folder;
    folder.makeFile("a.txt");
    folder.makeDir("sub");
    QStringList messages;
    ErrorBox::setTestHook([&](const QString&, const QString& text) { messages << text; });
    MainWindow form;
    form.findChild<FileListView*>(QStringLiteral("FLBox"))->setDirectory(folder.nativePath());
    // A blank mask element: the walk of the subfolders for the preview fails.
    form.findChild<QLineEdit*>(QStringLiteral("edMask"))->setText(QStringLiteral(";*.txt"));
    messages.clear();

    bool previewShown = false;
    PrintPreview::setTestHook([&](QPrintPreviewDialog&) { previewShown = true; });
    bool accepted = false;
    PrintDialog::setTestHook([&](QPrintDialog& dialog) {
        auto* subfolders = dialog.findChild<QCheckBox*>(QStringLiteral("printSubfolders"));
        subfolders->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("printPreview"))->click();
        // Still here: the failure stayed inside the preview's button.
        subfolders->setChecked(false);
        dialog.accept();
        accepted = true;
    });
    const int jobsBefore = m_cups.jobCount();
    form.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
    PrintDialog::setTestHook({});
    PrintPreview::setTestHook({});
    ErrorBox::setTestHook({});

    QVERIFY(!previewShown);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().startsWith(QStringLiteral("Search string cannot be blank")),
             qPrintable(messages.front()));
    QVERIFY(accepted);
    QVERIFY(m_cups.waitUntilIdle());
    QCOMPARE(m_cups.jobCount(), jobsBefore + 1);
}

int main(int argc, char** argv)
{
    // Before anything of Qt's print support asks the print system a question.
    PrivateCups cups;
    QApplication app(argc, argv);
    PreviewFailureTest test(cups);
    return QTest::qExec(&test, argc, argv);
}

#include "preview_failure_test.moc"
