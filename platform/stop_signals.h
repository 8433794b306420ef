#pragma once

/// Catches SIGINT, SIGTERM and SIGHUP while it lives, so a long run stops at its next step and
/// cleans up (no temporary file left behind) instead of dying in the middle. One at a time.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that asked to stop; 0 while none did.
    static int raised();
};

/// Gives SIGPIPE its default action again, whatever the parent left: a write to a pipe whose
/// reader has gone ends the process quietly, as it does for other filters.
void DefaultBrokenPipe();
