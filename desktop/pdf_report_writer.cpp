/*
 * Gathers a tree walk in a PrintReport and draws it as a PDF in one go at the end. begin() has to
 * come first, as it sets the options and heading that finish() draws with. The calls in between
 * only feed the report, so nothing is written to the output before finish().
 */
#include "desktop/pdf_report_writer.h"

#include "desktop/listing_printer.h"
#include "output/listing_output.h"
#include "output/listing_output_device.h"
#include "output/tree_format.h"

#include <QLocale>
#include <QPdfWriter>

namespace {

// What QPrinter's high resolution gives on a PDF, so the pages match a printed report's.
constexpr int Resolution = 1200;
// Room a printer keeps at the edges of the paper.
constexpr qreal MarginMillimetres = 10;

} // namespace

// Only a reference is kept, so the output must outlive the writer.
PdfReportWriter::PdfReportWriter(ListingOutput& output) : m_output(output) {}

QPageLayout PdfReportWriter::LocalePageLayout()
{
    // A locale with British imperial units gets A4 too.
    const QPageSize paper(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                              ? QPageSize::Letter
                              : QPageSize::A4);
    return QPageLayout(
        paper, QPageLayout::Portrait,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter);
}

void PdfReportWriter::begin(const TreeWalkHeading& heading)
{
    // Only a depth of 0 counts as a walk without subfolders; a limit of 1 already has them.
    m_options.subfolders = heading.options.maxDepth != 0;
    m_options.details = heading.options.details;
    m_options.headerAndPageNumbers = true;
    m_heading = {heading.root, heading.options.mask, heading.generated};
    m_report.begin(heading);
}

void PdfReportWriter::enterFolder(const TreeFolder& folder)
{
    m_report.enterFolder(folder);
}

void PdfReportWriter::file(const TreeFile& file)
{
    m_report.file(file);
}

void PdfReportWriter::leaveFolder(const TreeFolder& folder, const FolderTotals& totals)
{
    m_report.leaveFolder(folder, totals);
}

void PdfReportWriter::finish(const TreeTotals& totals)
{
    m_report.finish(totals);
    ListingOutputDevice device(m_output);
    {
        // The inner scope destroys the PDF writer before the device it writes to and before the
        // flush below.
        QPdfWriter pdf(&device);
        // Set before Render(), which derives the font's pixel size and the page's width and height
        // from it.
        pdf.setResolution(Resolution);
        pdf.setPageLayout(LocalePageLayout());
        pdf.setCreator(QStringLiteral("lumbra-list"));
        pdf.setTitle(m_heading.text());
        ListingPrinter::Render(pdf, m_report.rows(), m_options, m_heading);
    }
    m_output.flush();
}

Result<void> PdfReportWriter::status() const
{
    return m_output.status();
}

void PdfReportWriter::Register()
{
    RegisterPdfWriter([](ListingOutput& output) -> std::unique_ptr<TreeListingSink> {
        return std::make_unique<PdfReportWriter>(output);
    });
}
