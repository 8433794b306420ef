/*
 * Turns the calls of a tree walk into CSV rows, one per file. Entering a folder prepares the path
 * prefix and the finished folder field that its files then share. Leaving a folder does not bring
 * back its parent's values, so a folder's files must arrive before its subfolders are entered.
 * Folders and totals give no rows of their own.
 */
#include "output/csv_tree_writer.h"

#include "listing/strip_file_ext.h"
#include "output/tree_text.h"

#include <algorithm>
#include <initializer_list>

CsvTreeWriter::CsvTreeWriter(ListingOutput& output, TextEncoding encoding,
                             const QByteArray& ansiCharset)
    : m_out(output, encoding, ansiCharset)
{
}

namespace {

bool NeedsQuotes(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; });
}

// The field of the texts written one after the other.
void AppendField(QString& row, std::initializer_list<QStringView> texts)
{
    // One text that needs quotes puts the whole joined field in quotes: the prefix a,b/ and the
    // name c"d give "a,b/c""d".
    if (std::none_of(texts.begin(), texts.end(), NeedsQuotes)) {
        for (const QStringView text : texts)
            row += text;
        return;
    }
    row += u'"';
    for (const QStringView text : texts)
        for (const QChar c : text)
            row += c == u'"' ? QStringView(u"\"\"") : QStringView(&c, 1);
    row += u'"';
}

} // namespace

QString CsvTreeWriter::Field(QStringView text)
{
    QString field;
    AppendField(field, {text});
    return field;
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

// A row is written as one piece: a file's fields are never copied on their own.
void CsvTreeWriter::file(const TreeFile& file)
{
    QString& row = m_row;
    row.resize(0);
    AppendField(row, {m_folderPrefix, file.name});
    row += u',';
    row += m_folderField;
    row += u',';
    AppendField(row, {file.name});
    row += u',';
    AppendField(row, {FileExt(file.name)});
    row += u',';
    if (m_details) {
        // A negative size means unknown and leaves the field empty, while an empty file still gets
        // 0.
        if (file.size >= 0)
            row += QString::number(file.size);
        row += u',';
        // The call writes time and offset with the comma between them, so the branch without a
        // date has to add that comma itself to keep the columns in place.
        if (file.modifiedMs != TreeFile::NoDate)
            TreeText::AppendLocalSecondsAndOffset(row, file.modifiedMs, u',');
        else
            row += u',';
        row += u',';
        row += TreeText::AttributeLetters(file);
    } else {
        // Three commas part four empty fields, so the row has eight columns with or without
        // details.
        row += QLatin1StringView(",,,");
    }
    row += QLatin1StringView("\r\n");
    m_out << row;
}

void CsvTreeWriter::leaveFolder(const TreeFolder&, const FolderTotals&) {}

void CsvTreeWriter::finish(const TreeTotals&)
{
    m_out.flush();
}
