// Hostile file names in the file list and the main window: one entry each, stripped once,
// saved as one CR LF line each and laid out as one printed line each.
#include "output/listing_writer.h"
#include "output/print_layout.h"
#include "support/hostile_names.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {

// Plain code unit order, not the order of the list: both sides of a comparison are sorted by it,
// so only the names count.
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

// An unknown text yields a marker that no expected entry equals, so the comparison fails and shows
// it.
QString strippedOf(const QString& listed)
{
    for (const HostileName& name : HostileNames()) {
        if (name.listed == listed)
            return name.stripped;
    }
    return QStringLiteral("<not a hostile name>");
}

} // namespace

// Lets TextEncoding be used as a test data column and fetched with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)

class HostileListingTest : public QObject
{
    Q_OBJECT

private slots:
    void eachNameIsOneEntry();
    void windowStripsEachEntryOnce();
    void savesOneLinePerEntry_data();
    void savesOneLinePerEntry();
    void printsOneLinePerEntry_data();
    void printsOneLinePerEntry();

private:
    // A window started in a folder of hostile names, listing all of them.
    struct Window
    {
        // The folder is filled and entered before the main window is built, because the window
        // starts in the current directory. The hook is set before it too, so that errors during
        // start-up are caught in boxes.
        Window()
        {
            MakeHostileNames(folder);
            QVERIFY(::chdir(folder.nativePath().constData()) == 0);
            ErrorBox::setTestHook([this](const QString&, const QString& text) { boxes << text; });
            form = std::make_unique<MainWindow>();
            // "*" also takes names without a dot, which "*.*" would leave out.
            form->findChild<QLineEdit*>("edMask")->setText(QStringLiteral("*"));
        }
        // The hook holds this, so it has to go before boxes does.
        ~Window() { ErrorBox::setTestHook({}); }
        FileListView* list() const { return form->findChild<FileListView*>("FLBox"); }

        // Members go in reverse order: the form is destroyed before the folder it shows.
        TempFolder folder;
        QStringList boxes;
        std::unique_ptr<MainWindow> form;
    };
};

void HostileListingTest::eachNameIsOneEntry()
{
    TempFolder folder;
    MakeHostileNames(folder);
    FileListView list;
    list.setDirectory(folder.nativePath());
    list.setMask(QStringLiteral("*"));
    QCOMPARE(list.items().count(), HostileNames().size());
    QCOMPARE(sorted(list.items().texts()), expectedListed());
}

// Were an extension cut twice, a.b.c would shrink to a.b and then to a. Each row is therefore
// compared with its one expected short form, and once more after the selection has moved.
void HostileListingTest::windowStripsEachEntryOnce()
{
    Window window;
    const QStringList full = window.list()->items().texts();
    QCOMPARE(sorted(full), expectedListed());

    window.form->findChild<QCheckBox*>("cbExt")->click();
    const QStringList stripped = window.list()->items().texts();
    QCOMPARE(stripped.size(), full.size());
    // Row i before and after is the same file: stripping must not reorder the list.
    for (int i = 0; i < full.size(); ++i)
        QCOMPARE(stripped[i], strippedOf(full[i]));

    // Moving the selection does not shorten them again.
    window.list()->setCurrentIndex(window.list()->model()->index(0, 0));
    QTest::keyClick(window.list(), Qt::Key_Down);
    QCOMPARE(window.list()->items().texts(), stripped);
    QCOMPARE(window.form->findChild<QLabel*>("LblCount")->text(),
             QStringLiteral("%1 Items").arg(full.size()));
    QVERIFY(window.boxes.isEmpty());
}

// ansi names the character set behind TextEncoding::Ansi; the rows for the other encodings just
// pass UTF-8.
void HostileListingTest::savesOneLinePerEntry_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("ansi");
    QTest::addColumn<bool>("stripped");
    QTest::newRow("ANSI as UTF-8") << TextEncoding::Ansi << QByteArray("UTF-8") << false;
    QTest::newRow("ANSI as UTF-8, File Ext") << TextEncoding::Ansi << QByteArray("UTF-8") << true;
    QTest::newRow("ANSI as Latin-9") << TextEncoding::Ansi << QByteArray("ISO-8859-15") << false;
    QTest::newRow("ASCII") << TextEncoding::Ascii << QByteArray("UTF-8") << false;
    QTest::newRow("UTF-16 LE") << TextEncoding::Unicode << QByteArray("UTF-8") << false;
    QTest::newRow("UTF-16 BE") << TextEncoding::BigEndianUnicode << QByteArray("UTF-8") << false;
    QTest::newRow("UTF-8") << TextEncoding::Utf8 << QByteArray("UTF-8") << false;
    QTest::newRow("UTF-7") << TextEncoding::Utf7 << QByteArray("UTF-8") << false;
}

void HostileListingTest::savesOneLinePerEntry()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, ansi);
    QFETCH(bool, stripped);
    Window window;
    if (stripped)
        window.form->findChild<QCheckBox*>("cbExt")->click();
    const FileListing& listing = window.list()->items();
    // Written into the listed folder itself, but after the listing was taken, so saved.txt is not
    // one of its lines.
    const QString path = window.folder.path() + QStringLiteral("/saved.txt");
    ListingWriter::Write(listing, path, encoding, ansi);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // Line ends are counted in the text the bytes stand for; UTF-7 and the 8-bit sets keep CR
    // and LF as bytes of their own, so their bytes are counted as they are.
    QString text;
    // In UTF-16 LE a line end is the bytes 0d 00 0a 00, so a search for 0d 0a would miss it; the
    // bytes are decoded first.
    if (encoding == TextEncoding::Unicode || encoding == TextEncoding::BigEndianUnicode) {
        QStringDecoder decode(encoding == TextEncoding::Unicode ? QStringDecoder::Utf16LE
                                                                : QStringDecoder::Utf16BE);
        text = decode(bytes);
        QVERIFY(!decode.hasError());
    } else {
        text = QString::fromLatin1(bytes);
    }
    const qsizetype n = listing.count();
    QCOMPARE(n, HostileNames().size());
    // Three equal counts show that each CR and LF belongs to a line end: a line feed left in a
    // name would make the last count n + 1.
    QCOMPARE(text.count(QStringLiteral("\r\n")), n);
    QCOMPARE(text.count(u'\r'), n);
    QCOMPARE(text.count(u'\n'), n);
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));

    if (encoding == TextEncoding::Ansi && ansi == "UTF-8") {
        const QList<QByteArray> lines = bytes.split('\n');
        // n lines that end in a line feed split into n + 1 parts, the last one empty; each of the
        // others keeps its CR.
        QCOMPARE(lines.size(), n + 1);
        for (qsizetype i = 0; i < n; ++i)
            QCOMPARE(lines[i], listing.text(int(i)).toUtf8() + '\r');
    }
}

void HostileListingTest::printsOneLinePerEntry_data()
{
    QTest::addColumn<bool>("stripped");
    QTest::newRow("full names") << false;
    QTest::newRow("File Ext") << true;
}

void HostileListingTest::printsOneLinePerEntry()
{
    QFETCH(bool, stripped);
    Window window;
    if (stripped)
        window.form->findChild<QCheckBox*>("cbExt")->click();
    const QStringList texts = window.list()->items().texts();
    // An A4 page at 600 dpi holds about 33 lines: the listing takes several pages.
    const std::vector<PrintedPage> pages = PrintLayout::Pages(texts, 6600, 100);
    QStringList printed;
    for (const PrintedPage& page : pages) {
        // A new set for each page: a height may come back on the next page but not twice on one,
        // which would print two names over each other.
        QSet<int> rows;
        for (const PrintedLine& line : page) {
            printed << line.text;
            QVERIFY(!rows.contains(line.y));
            rows.insert(line.y);
        }
    }
    // Joined over all pages, the lines are the entries in list order: nothing lost, repeated or
    // wrapped at a page break.
    QCOMPARE(printed, texts);
}

QTEST_MAIN(HostileListingTest)
#include "hostile_listing_test.moc"
