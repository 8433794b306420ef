#pragma once

#include "listing/tree_listing_sink.h"
#include "output/print_options.h"
#include "output/print_report.h"

#include <QPageLayout>

class ListingOutput;

/// A walk as the printed report in a PDF document: the pages Print gives with header and page
/// numbers (and with details and subfolders as the walk had them), drawn by the same code at
/// 1200 dots per inch on the locale's paper, fonts embedded. No print system is involved. The
/// report is drawn when the walk finishes; it needs a QGuiApplication.
class PdfReportWriter : public TreeListingSink
{
public:
    explicit PdfReportWriter(ListingOutput& output);

    void begin(const TreeWalkHeading& heading) override;
    void enterFolder(const TreeFolder& folder) override;
    void file(const TreeFile& file) override;
    void leaveFolder(const TreeFolder& folder, const FolderTotals& totals) override;
    void finish(const TreeTotals& totals) override;
    Result<void> status() const override;

    /// Letter where the locale measures in US units, A4 elsewhere, with margins a printer
    /// would keep: the page of a PDF and of a preview without a printer.
    static QPageLayout LocalePageLayout();

    /// Lets MakeTreeWriter, which links no Qt Gui, make this writer for TreeFormat::Pdf.
    static void Register();

private:
    ListingOutput& m_output;
    PrintReport m_report;
    PrintOptions m_options;
    PrintHeading m_heading;
};
