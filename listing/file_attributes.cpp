/*
 * Builds a word of allowed bits from the filter's set, so that testing an entry's attributes
 * against it takes only bit operations.
 */
#include "listing/file_attributes.h"

quint32 AttributeWord(AttributeFilter fileType)
{
    quint32 word = 0;
    if (fileType.testFlag(ftReadOnly))
        word |= FileAttr::ReadOnly;
    if (fileType.testFlag(ftHidden))
        word |= FileAttr::Hidden;
    if (fileType.testFlag(ftSystem))
        word |= FileAttr::System;
    if (fileType.testFlag(ftArchive))
        word |= FileAttr::Archive;
    // Normal files may be read-only or archived too: a set of ftNormal alone gives 0x80 | 0x20 |
    // 0x01 = 0xA1.
    if (fileType.testFlag(ftNormal))
        word |= FileAttr::Normal | FileAttr::Archive | FileAttr::ReadOnly;
    return word;
}

bool PassesAttributeFilter(quint32 attributes, quint32 attributeWord)
{
    const quint32 hiddenSystem = FileAttr::Hidden | FileAttr::System;
    if ((attributes & hiddenSystem) == hiddenSystem)
        return false;
    // With word 0xA1, a hidden file (0x02) leaves 0x02 and is refused; directory and volume bits
    // are masked out first.
    return (attributes & FileAttr::Filtered & ~attributeWord) == 0;
}

bool AttributeWordNeedsReadOnly(quint32 attributeWord)
{
    // Read-only only swaps the normal bit for the read-only bit; if both are allowed it is moot.
    const quint32 both = FileAttr::ReadOnly | FileAttr::Normal;
    return (attributeWord & both) != both;
}
