#include "output/csv_tree_writer.h"

#include "listing/strip_file_ext.h"
#include "output/tree_text.h"

CsvTreeWriter::CsvTreeWriter(ListingOutput& output, TextEncoding encoding,
                             const QByteArray& ansiCharset)
    : m_out(output, encoding, ansiCharset)
{
}

QString CsvTreeWriter::Field(QStringView text)
{
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!quoted)
        return text.toString();
    QString field = text.toString();
    field.replace(u'"', QLatin1StringView("\"\""));
    return u'"' + field + u'"';
}

void CsvTreeWriter::begin(const TreeWalkHeading& heading)
{
    m_details = heading.options.details;
    m_out << QLatin1StringView("path,folder,name,extension,size,modified,offset,attributes\r\n");
}

void CsvTreeWriter::enterFolder(const TreeFolder& folder)
{
    m_folderPrefix = TreeText::FolderPrefix(folder);
    m_folderField = Field(folder.path);
}

void CsvTreeWriter::file(const TreeFile& file)
{
    m_out << Field(QString(m_folderPrefix).append(file.name)) << u"," << m_folderField << u","
          << Field(file.name) << u"," << Field(FileExt(file.name)) << u",";
    if (m_details) {
        const bool dated = file.modifiedMs != TreeFile::NoDate;
        m_out << (file.size < 0 ? QString() : QString::number(file.size)) << u","
              << (dated ? TreeText::LocalSeconds(file.modifiedMs) : QString()) << u","
              << (dated ? TreeText::LocalOffset(file.modifiedMs) : QString()) << u","
              << TreeText::AttributeLetters(file);
    } else {
        m_out << QLatin1StringView(",,,");
    }
    m_out << QLatin1StringView("\r\n");
}

void CsvTreeWriter::leaveFolder(const TreeFolder&, const FolderTotals&) {}

void CsvTreeWriter::finish(const TreeTotals&)
{
    m_out.flush();
}
