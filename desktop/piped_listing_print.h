#pragma once

#include <QString>

/// The printing half of `lumbra-list --print`, run by the window's program: takes the printer
/// as the print button would, then prints the listing piped in on standard input as one job
/// (see PipedListing for the exchange). A listing that does not arrive whole is not printed.
class PipedListingPrint
{
public:
    /// Exit statuses of the printing program.
    enum Status
    {
        Printed = 0,
        NotWhole = 1, ///< the listing was cut short: the command stopped or failed
        Failed = 2    ///< no printer, or the job could not be printed; the message was answered
    };

    /// Prints on the printer `printer`, the default printer when it is empty; the exit status.
    /// Needs a QGuiApplication.
    static int run(const QString& printer);
};
