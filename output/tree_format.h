#pragma once

#include "output/text_encoding.h"

#include <QByteArray>
#include <memory>

class ListingOutput;
class TreeListingSink;
struct TreeWalkOptions;

/// The formats a folder tree is written in.
enum class TreeFormat
{
    Plain, ///< one line per file, as the saved listing
    Tree,  ///< drawn as a printed directory tree
    Csv,   ///< comma-separated values with a header row
    Html,  ///< one self-contained page
    Json,  ///< one document, always UTF-8
    Pdf    ///< the printed report as a PDF document (needs a QGuiApplication)
};

/// A writer of the format that writes to output in the encoding, "ANSI" being ansiCharset (JSON
/// ignores both). The output must outlive the writer; the caller commits it after finish().
/// When iconv does not know the character set, or PDF has no writer, the output fails.
std::unique_ptr<TreeListingSink> MakeTreeWriter(TreeFormat format, TextEncoding encoding,
                                                const QByteArray& ansiCharset,
                                                ListingOutput& output);

/// The writer for a walk with these options: with foldersOnly the folders view
/// (FolderSummaryWriter), or for PDF the printed report, which leaves the files out itself.
std::unique_ptr<TreeListingSink> MakeListingWriter(const TreeWalkOptions& options,
                                                   TreeFormat format, TextEncoding encoding,
                                                   const QByteArray& ansiCharset,
                                                   ListingOutput& output);

/// PDF is drawn with Qt Gui, which this library does not link: the program that has it
/// registers the writer (PdfReportWriter::Register). Without one, a PDF output fails.
using PdfWriterFactory = std::unique_ptr<TreeListingSink> (*)(ListingOutput& output);
void RegisterPdfWriter(PdfWriterFactory factory);
