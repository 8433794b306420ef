/*
 * The handler does no more than store the signal number, and running code polls it through
 * raised(). Construction clears the flag before the handlers go in, and destruction puts the saved
 * actions back.
 */
#include "platform/stop_signals.h"

#include <array>
#include <csignal>

namespace {

constexpr std::array Caught{SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t g_raised = 0;
std::array<struct sigaction, Caught.size()> g_previous{};

extern "C" void noteStop(int signal)
{
    g_raised = signal;
}

} // namespace

StopSignals::StopSignals()
{
    g_raised = 0;
    struct sigaction action
    {
    };
    // The flags stay zero, without SA_RESTART, so a blocking read can return with EINTR.
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < Caught.size(); ++i)
        sigaction(Caught[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals()
{
    for (size_t i = 0; i < Caught.size(); ++i)
        sigaction(Caught[i], &g_previous[i], nullptr);
}

int StopSignals::raised()
{
    return g_raised;
}

void DefaultBrokenPipe()
{
    std::signal(SIGPIPE, SIG_DFL);
}
