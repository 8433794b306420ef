#include "ui/print_system_wait.h"

#include "desktop/listing_printer.h"
#include "desktop/printer_lookup.h"
#include "ui/busy_cursor.h"
#include "ui/user_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

// Long enough for a busy server on the network, short enough not to be taken for a hang.
constexpr auto Patience = 5s;
// A server that is there answers within this: then no event loop runs and the cursor stays.
constexpr auto QuickAnswer = 100ms;
constexpr auto PollInterval = 20ms;

} // namespace

Result<bool> PrintSystemWait::untilAnswered(QWidget* window)
{
    PrinterLookup lookup(Patience);
    PrinterLookup::Outcome outcome = lookup.waitFor(QuickAnswer);
    if (outcome == PrinterLookup::Outcome::Asking) {
        PrintSystemWait wait(window);
        if (!wait.waitFor(lookup))
            return false;
        outcome = lookup.outcome();
    }
    if (outcome == PrinterLookup::Outcome::Silent)
        return ListingPrinter::NoDefaultPrinter();
    return true;
}

bool PrintSystemWait::waitFor(const PrinterLookup& lookup)
{
    BusyCursor busy;
    busy.activate();
    const bool shown = m_window && m_window->isVisible();
    auto windowGone = [&] { return !m_window || (shown && !m_window->isVisible()); };

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(PollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (lookup.outcome() != PrinterLookup::Outcome::Asking || windowGone())
            loop.quit();
    });
    poll.start();
    QCoreApplication::instance()->installEventFilter(this);
    loop.exec(); // returns at once, too, when the program is quitting
    QCoreApplication::instance()->removeEventFilter(this);
    return lookup.outcome() != PrinterLookup::Outcome::Asking && !windowGone();
}

bool PrintSystemWait::eventFilter(QObject* watched, QEvent* event)
{
    // The press that started the wait is all the input it takes.
    return IsUserInput(event->type()) || QObject::eventFilter(watched, event);
}
