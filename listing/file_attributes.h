#pragma once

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
enum TFileAttr
{
    ftReadOnly,
    ftHidden,
    ftSystem,
    ftVolumeID,
    ftDirectory,
    ftArchive,
    ftNormal
};

/// A set of TFileAttr members.
class TFileType
{
public:
    constexpr TFileType() = default;
    constexpr TFileType(std::initializer_list<TFileAttr> members)
    {
        for (TFileAttr m : members)
            m_bits |= bit(m);
    }
    constexpr bool contains(TFileAttr m) const { return (m_bits & bit(m)) != 0; }
    constexpr TFileType with(TFileAttr m) const { return fromBits(m_bits | bit(m)); }
    constexpr TFileType without(TFileAttr m) const { return fromBits(m_bits & ~bit(m)); }
    constexpr bool operator==(const TFileType&) const = default;

private:
    static constexpr quint8 bit(TFileAttr m) { return quint8(1u << m); }
    static constexpr TFileType fromBits(quint8 bits)
    {
        TFileType t;
        t.m_bits = bits;
        return t;
    }
    quint8 m_bits = 0;
};

/// The OR of the attribute bits that the set's members allow.
quint32 AttributeWord(TFileType fileType);

/// Whether a file with these attributes passes the filter of the given attribute word: never
/// when it is both hidden and system, else when it has no filtered bit the word does not allow.
bool PassesAttributeFilter(quint32 attributes, quint32 attributeWord);

/// Whether the filter's answer can depend on the read-only bit (which costs a stat to know).
bool AttributeWordNeedsReadOnly(quint32 attributeWord);
