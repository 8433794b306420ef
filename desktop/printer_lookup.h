#pragma once

#include <chrono>
#include <memory>

/// Asks the print system whether it answers, on a thread of its own. Qt's print support asks
/// on the calling thread and waits a minute per question for a server that accepted the
/// connection but never replies; this question gives up after a patience the caller chooses.
class PrinterLookup
{
public:
    enum class Outcome
    {
        Asking,   ///< no answer yet, patience left
        Answered, ///< the print system replied, or failed at once (nothing to connect to)
        Silent,   ///< no reply within the patience
    };

    /// Starts asking; the question is given up once the patience has passed.
    explicit PrinterLookup(std::chrono::milliseconds patience);
    PrinterLookup(const PrinterLookup&) = delete;
    PrinterLookup& operator=(const PrinterLookup&) = delete;
    /// Gives up the question without waiting: the thread ends on its own shortly after.
    ~PrinterLookup();

    Outcome outcome() const;
    /// Blocks the calling thread up to timeout for an outcome other than Asking.
    Outcome waitFor(std::chrono::milliseconds timeout) const;

    /// What the caller and the asking thread share; it lives as long as either needs it.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};
