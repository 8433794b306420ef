#include "listing/file_filter.h"

#include "listing/file_attributes.h"
#include "listing/lumbra_error.h"

FileFilter::FileFilter(const QString& mask, quint32 attributeWord) : m_attributeWord(attributeWord)
{
    for (const QString& element : SplitMask(mask))
        m_patterns.emplace_back(element);
}

bool FileFilter::accepts(QStringView name, quint32 attributes) const
{
    if (attributes & FileAttr::Directory)
        return false;
    if (!PassesAttributeFilter(attributes, m_attributeWord))
        return false;
    if (m_patterns.empty())
        return true;
    const QString upper = name.toString().toUpper();
    for (const MaskPattern& pattern : m_patterns) {
        if (pattern.isEmpty())
            throw LumbraError(QStringLiteral("Search string cannot be blank"));
        if (pattern.matchesUpper(upper))
            return true;
    }
    return false;
}
