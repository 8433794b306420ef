#pragma once

#include <QFlags>
#include <QtGlobal>

/// Attribute bits of a directory entry, as the attribute filter reads them.
namespace FileAttr {
constexpr quint32 ReadOnly = 0x01;
constexpr quint32 Hidden = 0x02;
constexpr quint32 System = 0x04;
constexpr quint32 VolumeId = 0x08;
constexpr quint32 Directory = 0x10;
constexpr quint32 Archive = 0x20;
constexpr quint32 Normal = 0x80;
/// The bits the filter looks at.
constexpr quint32 Filtered = ReadOnly | Hidden | System | Archive | Normal;
} // namespace FileAttr

/// Members of the file list's attribute filter.
enum AttributeFilterFlag
{
    ftReadOnly = 0x01,
    ftHidden = 0x02,
    ftSystem = 0x04,
    ftVolumeID = 0x08,
    ftDirectory = 0x10,
    ftArchive = 0x20,
    ftNormal = 0x40
};
Q_DECLARE_FLAGS(AttributeFilter, AttributeFilterFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(AttributeFilter)

/// The OR of the attribute bits that the set's members allow.
quint32 AttributeWord(AttributeFilter fileType);

/// Whether a file with these attributes passes the filter of the given attribute word: never
/// when it is both hidden and system, else when it has no filtered bit the word does not allow.
bool PassesAttributeFilter(quint32 attributes, quint32 attributeWord);

/// Whether the filter's answer can depend on the read-only bit (which costs a stat to know).
bool AttributeWordNeedsReadOnly(quint32 attributeWord);
