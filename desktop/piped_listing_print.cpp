/*
 * Prints a listing from standard input in a fixed exchange: settle the printer, answer that it is
 * ready, read to the end, print, answer the result. The exit status tells the outcome as well.
 */
#include "desktop/piped_listing_print.h"

#include "desktop/listing_printer.h"
#include "desktop/printer_lookup.h"
#include "output/piped_listing.h"

#include <QFile>
#include <chrono>
#include <cstdio>

namespace {

using namespace std::chrono_literals;

// As long as the window waits for a print system that does not answer.
constexpr auto PrintSystemPatience = 5s;

void answer(const QString& text)
{
    // Line breaks inside a message become spaces, so each answer stays a single line.
    const QByteArray line = text.toUtf8().replace('\n', ' ') + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Output to a pipe is buffered, so an unflushed answer could leave the reader waiting.
    std::fflush(stdout);
}

QByteArray standardInput()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return QByteArray();
    return input.readAll();
}

} // namespace

int PipedListingPrint::run(const QString& printerName)
{
    const auto failed = [](const QString& message) {
        answer(message);
        return Failed;
    };
    // Qt asks the print system on this thread and would wait a minute for a silent server.
    PrinterLookup lookup(PrintSystemPatience);
    if (lookup.waitFor(PrintSystemPatience) != PrinterLookup::Outcome::Answered)
        return failed(ListingPrinter::NoDefaultPrinter().message);
    ListingPrinter printer;
    // An empty name skips choose() and leaves printer() below to take the default.
    if (const Result<void> chosen =
            printerName.isEmpty() ? Result<void>() : printer.choose(printerName);
        !chosen)
        return failed(chosen.error());
    if (const Result<QPrinter*> found = printer.printer(); !found)
        return failed(found.error());
    answer(QLatin1String(PipedListing::Ready));
    const std::optional<QStringList> lines = PipedListing::decode(standardInput());
    // No answer is written here; the exit status alone tells.
    if (!lines)
        return NotWhole;
    if (const Result<void> printed = printer.print(*lines); !printed)
        return failed(printed.error());
    answer(QLatin1String(PipedListing::Printed));
    return Printed;
}
