/*
 * Checks that an unresponsive print server cannot freeze the program, first on PrinterLookup alone
 * and then through the main window's print button. main() prepares the environment and a silent
 * server before the tests run, and the window tests use that server. Hooks on the error box and
 * print dialog record what would be shown in members that init() resets. Timing is judged from a
 * clock started at the press and from timer ticks that arrive only while the event loop runs.
 */
#include "desktop/printer_lookup.h"
#include "fake_print_server.h"
#include "support/temp_folder.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/print_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The old freeze was two minutes; a few seconds of waiting is the promise.
constexpr qint64 MessageWithinMs = 15000;
// The window must keep answering: no gap between timer ticks longer than this.
constexpr qint64 LongestGapMs = 1000;
// A tenth of LongestGapMs, so a gap has to swallow about ten ticks before it fails the test.
constexpr int TickMs = 100;

const QString NoDefault = QStringLiteral("There is no default printer currently selected.");

// Points this process's print system at a server for the lookups started from now on.
class ServerInEnvironment
{
public:
    // The initialiser reads the old address before the body overwrites it.
    explicit ServerInEnvironment(const QByteArray& address) : m_old(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", address);
    }
    // Puts back the silent server's address set in main(), which the window tests depend on.
    ~ServerInEnvironment() { qputenv("CUPS_SERVER", m_old); }

private:
    QByteArray m_old;
};

// Timer ticks on the user-interface thread, to see whether its event loop ran.
class Ticks
{
public:
    Ticks()
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(TickMs);
    }
    int count() const { return m_count; }
    /// The longest time without a tick, up to now.
    qint64 longestGap()
    {
        // Closes the gap still open: with ticks at 100 and 200 and a call at 1500, the result is
        // 1300. It also adds one to count().
        tick();
        return m_longest;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        ++m_count;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    // Zero is the moment of construction, so the wait for the first tick counts as a gap too.
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_count = 0;
};

} // namespace

class SilentPrintServerTest : public QObject
{
    Q_OBJECT

public:
    // Keeps a reference, so the server must outlive the test object; main() declares it first for
    // that.
    explicit SilentPrintServerTest(const FakePrintServer& silent) : m_silent(silent) {}

private slots:
    void init();
    void cleanup();
    void lookupOutcome_data();
    void lookupOutcome();
    void givingUpDoesNotWait();
    void silentServerShowsTheMessageWithTheWindowAnswering();
    void closeRequestDuringTheWaitEndsIt();
    void secondPressDuringTheWaitIsIgnored();

private:
    std::unique_ptr<MainWindow> form();
    void press(MainWindow& window);

    const FakePrintServer& m_silent;
    TempFolder m_folder;
    QStringList m_messages;
    qint64 m_messageAtMs = -1;
    QElapsedTimer m_pressed;
    bool m_dialogOpened = false;
};

// Qt Test calls this before each test function and each data row, so no row sees the messages of
// another.
void SilentPrintServerTest::init()
{
    m_messages.clear();
    m_messageAtMs = -1;
    m_dialogOpened = false;
    ErrorBox::setTestHook([this](const QString&, const QString& text) {
        m_messages << text;
        // Measured from the latest press(), which starts the clock before clicking.
        m_messageAtMs = m_pressed.elapsed();
    });
    PrintDialog::setTestHook([this](QPrintDialog&) { m_dialogOpened = true; });
}

// The hooks capture this object, so they must not stay installed after it is gone.
void SilentPrintServerTest::cleanup()
{
    ErrorBox::setTestHook({});
    PrintDialog::setTestHook({});
}

// The window is returned hidden; tests that need it on screen show it themselves. The object name
// must match the one the window gives its list.
std::unique_ptr<MainWindow> SilentPrintServerTest::form()
{
    auto window = std::make_unique<MainWindow>();
    window->findChild<FileListView*>(QStringLiteral("FLBox"))->setDirectory(m_folder.nativePath());
    return window;
}

// click() runs the connected slots before returning, so the time elapsed after press() covers the
// whole wait, and its results can be checked straight away.
void SilentPrintServerTest::press(MainWindow& window)
{
    m_pressed.start();
    window.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
}

void SilentPrintServerTest::lookupOutcome_data()
{
    using B = FakePrintServer::Behaviour;
    using O = PrinterLookup::Outcome;
    QTest::addColumn<B>("behaviour");
    QTest::addColumn<int>("replyDelayMs");
    QTest::addColumn<int>("patienceMs");
    QTest::addColumn<O>("expected");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");

    QTest::newRow("silent: given up after the patience")
        << B::Silent << 0 << 1500 << O::Silent << 1500 << 3500;
    // The limit of 1500 is half the patience, so an answer that came only from the patience
    // running out would fail.
    QTest::newRow("error reply: answered at once")
        << B::Replies << 0 << 3000 << O::Answered << 0 << 1500;
    // The reply comes after 1000 ms; the lower bound of 900 leaves some slack, and the upper one
    // stays below the patience of 4000.
    QTest::newRow("slow reply within the patience")
        << B::Replies << 1000 << 4000 << O::Answered << 900 << 3000;
    // The upper bound of 2500 lies below the reply delay of 3000, so a lookup that held on for the
    // reply would fail.
    QTest::newRow("reply after the patience")
        << B::Replies << 3000 << 1000 << O::Silent << 1000 << 2500;
    QTest::newRow("wants a password: answered at once, nobody asked")
        << B::WantsPassword << 0 << 3000 << O::Answered << 0 << 1500;
    // A dropped or refused connection counts as Answered too: Silent is kept for a patience that
    // ran out.
    QTest::newRow("hangs up: answered at once")
        << B::HangsUp << 0 << 3000 << O::Answered << 0 << 1500;
    QTest::newRow("refused: answered at once")
        << B::Refuses << 0 << 3000 << O::Answered << 0 << 1500;
}

void SilentPrintServerTest::lookupOutcome()
{
    QFETCH(FakePrintServer::Behaviour, behaviour);
    QFETCH(int, replyDelayMs);
    QFETCH(int, patienceMs);
    QFETCH(PrinterLookup::Outcome, expected);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);

    FakePrintServer server(behaviour, replyDelayMs);
    // Has to be in place before the lookup is made. Destruction runs in reverse: lookup,
    // environment, then server.
    const ServerInEnvironment pointed(server.address());
    QElapsedTimer clock;
    clock.start();
    // The 30000 ms limit below far exceeds the longest patience in the table, 4000, and turns a
    // lookup stuck in Asking into a failed comparison instead of a hang.
    PrinterLookup lookup{std::chrono::milliseconds(patienceMs)};
    // The fake server answers from this thread's event loop.
    while (lookup.outcome() == PrinterLookup::Outcome::Asking && clock.elapsed() < 30000)
        QTest::qWait(10);
    const qint64 took = clock.elapsed();
    QCOMPARE(lookup.outcome(), expected);
    QVERIFY2(took >= atLeastMs && took <= atMostMs, qPrintable(QString::number(took)));
}

void SilentPrintServerTest::givingUpDoesNotWait()
{
    const ServerInEnvironment pointed(m_silent.address());
    QElapsedTimer clock;
    clock.start();
    {
        // The block destroys the lookup while its question is still open. 300 ms of waiting plus
        // the destructor must stay under 1000 ms, far from the 10 s patience.
        PrinterLookup lookup(10s);
        QCOMPARE(lookup.waitFor(300ms), PrinterLookup::Outcome::Asking);
    }
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void SilentPrintServerTest::silentServerShowsTheMessageWithTheWindowAnswering()
{
    auto window = form();
    // Created before the press so that its timer is already running when the wait begins.
    Ticks ticks;
    press(*window);
    const qint64 took = m_pressed.elapsed();
    QCOMPARE(m_messages, QStringList{NoDefault});
    QVERIFY(!m_dialogOpened);
    QVERIFY2(m_messageAtMs < MessageWithinMs, qPrintable(QString::number(m_messageAtMs)));
    QVERIFY2(ticks.longestGap() < LongestGapMs, qPrintable(QString::number(ticks.longestGap())));
    // Asks for half the ticks that would ideally fit, to allow for a busy machine: a press of 5000
    // ms needs 25.
    QVERIFY2(ticks.count() >= took / TickMs / 2, qPrintable(QString::number(ticks.count())));

    // Every press asks again: a server that fell silent later is no different.
    m_messages.clear();
    press(*window);
    QCOMPARE(m_messages, QStringList{NoDefault});
    QVERIFY(!m_dialogOpened);
}

void SilentPrintServerTest::closeRequestDuringTheWaitEndsIt()
{
    auto window = form();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Fires inside press(), provided the wait runs the event loop. With the window as context, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(500, window.get(), [&] { window->close(); });
    press(*window);
    const qint64 took = m_pressed.elapsed();
    QVERIFY(!window->isVisible());
    QVERIFY2(took < 2000, qPrintable(QString::number(took)));
    // The user left: no message, no dialog.
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!m_dialogOpened);
}

void SilentPrintServerTest::secondPressDuringTheWaitIsIgnored()
{
    auto window = form();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* button = window->findChild<QPushButton*>(QStringLiteral("BtnPrint"));
    bool clicked = false;
    // Half a second in, the first press should still be waiting. The Escape key is tried as well,
    // and must not close the window.
    QTimer::singleShot(500, window.get(), [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        clicked = true;
    });
    press(*window);
    // Proves the second click really fell within the first press; otherwise the single message
    // below would show nothing.
    QVERIFY(clicked);
    QVERIFY(window->isVisible());
    QCOMPARE(m_messages, QStringList{NoDefault});
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Nothing of the machine's own print set-up may leak in: client.conf, lpoptions, $PRINTER.
    TempFolder root;
    qputenv("CUPS_SERVERROOT", root.nativePath());
    qputenv("HOME", root.nativePath());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // Before anything of Qt's print support asks the print system a question.
    FakePrintServer silent(FakePrintServer::Behaviour::Silent);
    // Set before the test object exists, and the value ServerInEnvironment returns to.
    qputenv("CUPS_SERVER", silent.address());
    SilentPrintServerTest test(silent);
    // The number of failed tests becomes the exit code, so zero means success.
    return QTest::qExec(&test, argc, argv);
}

#include "silent_print_server_test.moc"
