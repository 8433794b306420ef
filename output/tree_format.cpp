/*
 * Chooses the sink that writes a walk in the requested format. MakeListingWriter takes the
 * folders-only case first and leaves the rest to MakeTreeWriter. The PDF writer comes from a
 * factory held in a static pointer, which has to be registered before a PDF writer is asked for.
 */
#include "output/tree_format.h"

#include "output/csv_tree_writer.h"
#include "output/drawn_tree_writer.h"
#include "output/folder_summary_writer.h"
#include "output/html_tree_writer.h"
#include "output/json_tree_writer.h"
#include "output/listing_output.h"
#include "output/plain_tree_writer.h"
#include "output/print_report.h"

namespace {

PdfWriterFactory& pdfWriterFactory()
{
    // Being local to the function, it is set up on first use, so registration works even during
    // another file's static initialisation.
    static PdfWriterFactory factory = nullptr;
    return factory;
}

} // namespace

void RegisterPdfWriter(PdfWriterFactory factory)
{
    // Assigns through the returned reference: a later call replaces the factory, and null removes
    // it.
    pdfWriterFactory() = factory;
}

std::unique_ptr<TreeListingSink> MakeTreeWriter(TreeFormat format, TextEncoding encoding,
                                                const QByteArray& ansiCharset,
                                                ListingOutput& output)
{
    switch (format) {
    case TreeFormat::Plain:
        return std::make_unique<PlainTreeWriter>(output, encoding, ansiCharset);
    case TreeFormat::Tree:
        return std::make_unique<DrawnTreeWriter>(output, encoding, ansiCharset);
    case TreeFormat::Csv:
        return std::make_unique<CsvTreeWriter>(output, encoding, ansiCharset);
    case TreeFormat::Html:
        return std::make_unique<HtmlTreeWriter>(output, encoding, ansiCharset);
    case TreeFormat::Json:
        return std::make_unique<JsonTreeWriter>(output);
    case TreeFormat::Pdf:
        if (pdfWriterFactory())
            return pdfWriterFactory()(output);
        // Nothing to draw it with: the output fails, and the walk with it.
        output.fail(Failure{QStringLiteral("PDF is written by the window's program")});
        // The caller still gets a sink it can drive; this one only collects rows in memory and
        // never touches the output.
        return std::make_unique<PrintReport>();
    }
    // Reached only by a value outside the enumerators, as each case returns.
    return nullptr;
}

std::unique_ptr<TreeListingSink> MakeListingWriter(const TreeWalkOptions& options,
                                                   TreeFormat format, TextEncoding encoding,
                                                   const QByteArray& ansiCharset,
                                                   ListingOutput& output)
{
    if (options.foldersOnly && format != TreeFormat::Pdf)
        return std::make_unique<FolderSummaryWriter>(format, output, encoding, ansiCharset);
    return MakeTreeWriter(format, encoding, ansiCharset, output);
}
