#pragma once

#include "listing/result.h"
#include "output/print_options.h"
#include "output/print_report.h"

#include <QFont>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class QPrinterInfo;

/// The program's one printer: created on first use on the system's default printer, it then
/// keeps the printer and settings confirmed last for the rest of the run, and prints listings.
class ListingPrinter
{
public:
    ListingPrinter();
    ~ListingPrinter();

    /// The printer, created on the system's default printer the first time it is needed;
    /// fails with "There is no default printer currently selected" then when the system has
    /// none. Afterwards it is the printer the print dialog confirmed last.
    Result<QPrinter*> printer();
    /// "There is no default printer currently selected"
    static Failure NoDefaultPrinter();

    /// What a print preview draws on: the printer when there is one (chosen or the system's
    /// default), else paper of the locale's size with no print system behind it, so the
    /// preview works without any printer.
    QPrinter& previewPrinter();

    /// Makes the printer the print system's printer `name`, as if the dialog had confirmed it;
    /// fails with "Printer selected is not valid" when there is no such printer.
    Result<void> choose(const QString& name);

    /// Prints the texts as one job with an empty document name, one line per entry at the
    /// fixed layout, continuing on further pages. Fails with "Printing in progress" while a
    /// document is open on the printer, "Printer selected is not valid" when the printer no
    /// longer exists, and as printer(). What the print system makes of a job once begun is its
    /// own.
    Result<void> print(const QStringList& texts);
    /// As above, for the rows of a listing with the options of the print dialog's "Listing"
    /// page; the rows of texts alone, with no option, print exactly as the texts do.
    Result<void> print(const std::vector<ReportRow>& rows, const PrintOptions& options,
                       const PrintHeading& heading);

    /// Draws the rows on the device as print does, as one document: for the printer, a print
    /// preview and a PDF alike.
    static void Render(QPagedPaintDevice& device, const std::vector<ReportRow>& rows,
                       const PrintOptions& options, const PrintHeading& heading);

    /// The application's default face at 8 points, fitted to the device's vertical resolution
    /// and drawn without shaping, so every character stays a glyph of its own.
    static QFont Font(const QPaintDevice& device);

private:
    void use(const QPrinterInfo& info);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrinter> m_paper; ///< the preview's page without a printer
};
