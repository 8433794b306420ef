/*
 * Splits the mask once, at construction, into patterns and a flag for an empty element, then tests
 * names against them. Attributes are checked first, as they need no text. A caller that folds
 * names itself can use the separate halves and then ask reachesBlank.
 */
#include "listing/file_filter.h"

#include "listing/file_attributes.h"

#include <QCoreApplication>
#include <algorithm>

FileFilter::FileFilter(const QString& mask, quint32 attributeWord) : m_attributeWord(attributeWord)
{
    for (const QString& element : SplitMask(mask)) {
        // Elements are tried in order, so none after an empty one is ever reached.
        if (element.isEmpty()) {
            m_blank = true;
            break;
        }
        m_patterns.emplace_back(element);
    }
}

Failure FileFilter::blankElement()
{
    return {QCoreApplication::translate("FileFilter", "Search string cannot be blank")};
}

Result<bool> FileFilter::accepts(QStringView name, quint32 attributes) const
{
    if (!passesAttributes(attributes))
        return false;
    // A match has to win before the blank test: an element ahead of the empty one still lists the
    // file.
    if (matchesUpper(name.toString().toUpper()))
        return true;
    if (m_blank)
        return blankElement();
    return false;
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
    // No elements at all lets any name through. A mask that starts with an empty element has no
    // patterns either, but there any_of over nothing gives false and the name reaches the blank.
    if (m_patterns.empty() && !m_blank)
        return true;
    return std::any_of(m_patterns.begin(), m_patterns.end(), match);
}
