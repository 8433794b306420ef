#include "listing/file_filter.h"

#include "listing/file_attributes.h"
#include "listing/lumbra_error.h"

#include <QCoreApplication>

FileFilter::FileFilter(const QString& mask, quint32 attributeWord) : m_attributeWord(attributeWord)
{
    for (const QString& element : SplitMask(mask))
        m_patterns.emplace_back(element);
}

bool FileFilter::accepts(QStringView name, quint32 attributes) const
{
    if (!passesAttributes(attributes))
        return false;
    return m_patterns.empty() || matchesUpper(name.toString().toUpper());
}

bool FileFilter::passesAttributes(quint32 attributes) const
{
    return !(attributes & FileAttr::Directory) &&
           PassesAttributeFilter(attributes, m_attributeWord);
}

bool FileFilter::matchesUpper(QStringView upperName) const
{
    return matchesAny([&](const MaskPattern& p) { return p.matchesUpper(upperName); });
}

bool FileFilter::matchesAscii(QStringView asciiName) const
{
    return matchesAny([&](const MaskPattern& p) { return p.matchesAscii(asciiName); });
}

template <typename Match> bool FileFilter::matchesAny(Match match) const
{
    if (m_patterns.empty())
        return true;
    for (const MaskPattern& pattern : m_patterns) {
        if (pattern.isEmpty())
            throw LumbraError(
                QCoreApplication::translate("FileFilter", "Search string cannot be blank"));
        if (match(pattern))
            return true;
    }
    return false;
}
