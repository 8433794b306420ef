#include "desktop/printer_lookup.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cups/cups.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>

using Clock = std::chrono::steady_clock;

struct PrinterLookup::Shared
{
    Clock::time_point deadline;
    std::atomic<bool> givenUp{false};
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    Outcome outcome = Outcome::Asking;
};

namespace {

// How often a read that waits for the server looks at the clock and at givenUp.
constexpr double SliceSeconds = 0.1;

int keepWaiting(http_t*, void* data)
{
    const auto* shared = static_cast<const PrinterLookup::Shared*>(data);
    return !shared->givenUp && Clock::now() < shared->deadline;
}

// One question that every CUPS scheduler answers without authentication: the default
// destination. Any reply, an error reply included, shows the server is there.
void ask(const std::shared_ptr<PrinterLookup::Shared>& shared)
{
    // A server that wants a password has answered; without this the default callback would
    // prompt on the terminal. Callbacks are per thread: Qt's own on the main thread stays.
    cupsSetPasswordCB2([](const char*, http_t*, const char*, const char*,
                          void*) -> const char* { return nullptr; },
                       nullptr);
    // The server and port are this thread's own reading of CUPS_SERVER and client.conf, the
    // same that Qt's calls read; cupsServer() sets the port, so it comes first.
    const char* const server = cupsServer();
    const int port = ippPort();
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(shared->deadline - Clock::now());
    http_t* const http = httpConnect2(server, port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                      int(std::max<long long>(left.count(), 1)), nullptr);
    if (http) {
        httpSetTimeout(http, SliceSeconds, keepWaiting, shared.get());
        ipp_t* const request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        ippDelete(cupsDoRequest(http, request, "/"));
        httpClose(http);
    }
    const bool silent = Clock::now() >= shared->deadline || shared->givenUp;
    {
        const std::lock_guard lock(shared->mutex);
        shared->outcome =
            silent ? PrinterLookup::Outcome::Silent : PrinterLookup::Outcome::Answered;
    }
    shared->changed.notify_all();
}

} // namespace

PrinterLookup::PrinterLookup(std::chrono::milliseconds patience)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->deadline = Clock::now() + patience;
    // Detached: a caller that stops waiting must not wait for libcups to notice.
    std::thread(ask, m_shared).detach();
}

PrinterLookup::~PrinterLookup()
{
    m_shared->givenUp = true;
}

PrinterLookup::Outcome PrinterLookup::outcome() const
{
    const std::lock_guard lock(m_shared->mutex);
    if (m_shared->outcome == Outcome::Asking && Clock::now() >= m_shared->deadline)
        return Outcome::Silent; // the thread may still be stuck where no timeout reaches
    return m_shared->outcome;
}

PrinterLookup::Outcome PrinterLookup::waitFor(std::chrono::milliseconds timeout) const
{
    {
        std::unique_lock lock(m_shared->mutex);
        const Clock::time_point until = std::min(Clock::now() + timeout, m_shared->deadline);
        m_shared->changed.wait_until(lock, until,
                                     [this] { return m_shared->outcome != Outcome::Asking; });
    }
    return outcome();
}
