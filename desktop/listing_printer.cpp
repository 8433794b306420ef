/*
 * Draws report rows as pages on a printer, a preview or a PDF. printer() and previewPrinter() both
 * create the real printer on demand through use(), so a preview opened first already settles where
 * a later print goes. print() checks that this printer can take a job and hands over to Render(),
 * which keeps no state: it measures with the device's own font, lets ReportLayout split the rows
 * into pages and paints them line by line.
 */
#include "desktop/listing_printer.h"

#include "desktop/pdf_report_writer.h"
#include "output/report_layout.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {
constexpr double FontPoints = 8.0;
constexpr double PointsPerInch = 72.0;
} // namespace

ListingPrinter::ListingPrinter() = default;
ListingPrinter::~ListingPrinter() = default;

Result<QPrinter*> ListingPrinter::printer()
{
    if (!m_printer) {
        // A bare QPrinter would quietly fall back to some printer or to PDF: ask first.
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        // The failure is not remembered: m_printer stays empty, so the next call asks the system
        // again.
        if (standard.isNull())
            return NoDefaultPrinter();
        use(standard);
    }
    return m_printer.get();
}

Failure ListingPrinter::NoDefaultPrinter()
{
    return {QCoreApplication::translate("ListingPrinter",
                                        "There is no default printer currently selected")};
}

QPrinter& ListingPrinter::previewPrinter()
{
    if (!m_printer) {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (!standard.isNull())
            use(standard);
    }
    if (m_printer)
        return *m_printer;
    // Kept for later previews, but a default printer that turns up meanwhile wins, because it is
    // looked for on every call until there is one.
    if (!m_paper) {
        m_paper = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_paper->setOutputFormat(QPrinter::PdfFormat);
        m_paper->setPageLayout(PdfReportWriter::LocalePageLayout());
    }
    return *m_paper;
}

Result<void> ListingPrinter::choose(const QString& name)
{
    // Looked up before anything is replaced, so an unknown name leaves the present printer and its
    // settings as they were.
    const QPrinterInfo chosen = QPrinterInfo::printerInfo(name);
    if (chosen.isNull())
        return Failure{
            QCoreApplication::translate("ListingPrinter", "Printer selected is not valid")};
    use(chosen);
    return {};
}

// Destroys the QPrinter held so far, so a pointer from printer() or a reference from
// previewPrinter() to it must not be used afterwards.
void ListingPrinter::use(const QPrinterInfo& info)
{
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // The collate box starts clear; the dialog keeps what the user confirms.
    m_printer->setCollateCopies(false);
}

QFont ListingPrinter::Font(const QPaintDevice& device)
{
    QFont font(QGuiApplication::font().family());
    // Sized in device pixels: at 600 dots per inch 8 * 600 / 72 = 66.67 gives 67 pixels, at 1200
    // it gives 133.
    font.setPixelSize(int(std::lround(FontPoints * device.logicalDpiY() / PointsPerInch)));
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

Result<void> ListingPrinter::print(const QStringList& texts)
{
    return print(PrintReport::FromTexts(texts), {}, {});
}

Result<void> ListingPrinter::print(const std::vector<ReportRow>& rows, const PrintOptions& options,
                                   const PrintHeading& heading)
{
    const Result<QPrinter*> found = printer();
    if (!found)
        return Failure{found.error()};
    QPrinter& device = *found.value();
    if (device.paintingActive())
        return Failure{QCoreApplication::translate("ListingPrinter", "Printing in progress")};
    // Qt drops a job for a vanished printer without a word, so look before beginning.
    if (device.outputFormat() != QPrinter::NativeFormat ||
        QPrinterInfo::printerInfo(device.printerName()).isNull())
        return Failure{
            // Also the answer for a printer object switched to PDF output, since this path prints
            // through the print system only.
            QCoreApplication::translate("ListingPrinter", "Printer selected is not valid")};

    device.setDocName(QString());
    Render(device, rows, options, heading);
    return {};
}

void ListingPrinter::Render(QPagedPaintDevice& device, const std::vector<ReportRow>& rows,
                            const PrintOptions& options, const PrintHeading& heading)
{
    QPainter painter;
    if (!painter.begin(&device))
        return; // the print system's failures while the job runs are not reported
    const QFont font = Font(device);
    painter.setFont(font);
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    // Measured on the printer: the screen's metrics would place the baseline wrongly.
    const QFontMetrics metrics(font, &device);
    // The two lambdas hold metrics by reference, so the frame must not outlive it.
    const PrintLayout::PageFrame frame{
        device.width(), device.height(), metrics.height(),
        [&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
        [&metrics](const QString& text, int width) {
            return metrics.elidedText(text, Qt::ElideMiddle, width);
        }};
    const QString headingText = heading.text();
    const std::vector<PrintedPage> pages =
        ReportLayout::Pages(rows, frame, options.headerAndPageNumbers ? &headingText : nullptr);
    for (size_t p = 0; p < pages.size(); ++p) {
        // begin() has already opened the first page, so three pages need two calls.
        if (p > 0)
            device.newPage();
        // (x, y) is the top of the character cell; Qt draws at the baseline.
        for (const PrintedLine& line : pages[p])
            painter.drawText(QPoint(line.x, line.y + metrics.ascent()), line.text);
    }
    painter.end();
}
