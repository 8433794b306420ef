#pragma once

#include <QFlags>
#include <QtGlobal>

/// Attribute bits of a directory entry, as the attribute filter reads them. A set of them is
/// also the file list's filter (AttributeFilter), whose members the filter widens: see
/// AttributeWord.
namespace FileAttr {
enum Bit : quint32
{
    ReadOnly = 0x01,
    Hidden = 0x02,
    System = 0x04,
    VolumeId = 0x08,
    Directory = 0x10,
    Archive = 0x20,
    Normal = 0x80
};
/// The bits the filter looks at.
constexpr quint32 Filtered = ReadOnly | Hidden | System | Archive | Normal;
} // namespace FileAttr

/// Members of the file list's attribute filter: the same bits. Two bits OR'ed stay a word.
Q_DECLARE_FLAGS(AttributeFilter, FileAttr::Bit)

/// The filter's members by the names the window's boxes are described with.
constexpr FileAttr::Bit ftReadOnly = FileAttr::ReadOnly;
constexpr FileAttr::Bit ftHidden = FileAttr::Hidden;
constexpr FileAttr::Bit ftSystem = FileAttr::System;
constexpr FileAttr::Bit ftVolumeID = FileAttr::VolumeId;
constexpr FileAttr::Bit ftDirectory = FileAttr::Directory;
constexpr FileAttr::Bit ftArchive = FileAttr::Archive;
constexpr FileAttr::Bit ftNormal = FileAttr::Normal;

/// The OR of the attribute bits that the set's members allow.
quint32 AttributeWord(AttributeFilter fileType);

/// Whether a file with these attributes passes the filter of the given attribute word: never
/// when it is both hidden and system, else when it has no filtered bit the word does not allow.
bool PassesAttributeFilter(quint32 attributes, quint32 attributeWord);

/// Whether the filter's answer can depend on the read-only bit (which costs a stat to know).
bool AttributeWordNeedsReadOnly(quint32 attributeWord);
