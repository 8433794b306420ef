/*
 * Runs pdftotext on a PDF and builds pages, lines and words from the XHTML it writes to standard
 * output. Elements arrive in document order, so a line belongs to the last page begun and a word
 * to the last line.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {

double number(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble();
}

QRectF box(const QXmlStreamAttributes& a)
{
    return QRectF(QPointF(number(a, "xMin"), number(a, "yMin")),
                  QPointF(number(a, "xMax"), number(a, "yMax")));
}

} // namespace

std::vector<PdfPage> ReadPdfText(const QString& path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        throw std::runtime_error("pdftotext is missing: install scripts/packages.txt");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")});
    // Also false when the process could not start or took over 60 seconds.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error("pdftotext failed on " + path.toStdString());

    std::vector<PdfPage> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"page") {
            pages.push_back(
                {QSizeF(number(xml.attributes(), "width"), number(xml.attributes(), "height")),
                 {}});
        } else if (name == u"line" && !pages.empty()) {
            // The text starts empty and grows word by word: "Page", "1", "of", "2" become "Page 1
            // of 2".
            pages.back().lines.push_back({QString(), box(xml.attributes())});
        } else if (name == u"word" && !pages.empty() && !pages.back().lines.empty()) {
            QString& text = pages.back().lines.back().text;
            if (!text.isEmpty())
                text += u' ';
            text += xml.readElementText();
        }
    }
    // atEnd() is true after a parse error as well, so without this check a cut-off document would
    // pass as a shorter one.
    if (xml.hasError())
        throw std::runtime_error("unreadable pdftotext output: " + xml.errorString().toStdString());
    return pages;
}
