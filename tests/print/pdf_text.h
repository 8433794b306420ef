#pragma once

#include <QRectF>
#include <QString>
#include <vector>

/// The text of a PDF as poppler extracts it: per page its lines with their boxes, in points
/// from the page's top-left corner.
struct PdfLine
{
    QString text;
    QRectF box;
};

struct PdfPage
{
    QSizeF size;
    std::vector<PdfLine> lines;
};

/// Reads the PDF with pdftotext -bbox-layout; words of one line are joined by a space.
/// Throws std::runtime_error when the file cannot be read.
std::vector<PdfPage> ReadPdfText(const QString& path);
