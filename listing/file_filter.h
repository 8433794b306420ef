#pragma once

#include "listing/mask.h"

#include <QString>
#include <vector>

/// Decides which directory entries the file list shows: files only, by the attribute filter,
/// then by the mask elements tried in order.
class FileFilter
{
public:
    FileFilter(const QString& mask, quint32 attributeWord);

    /// Whether a file is listed. Throws LumbraError "Search string cannot be blank" when the
    /// file reaches an empty mask element.
    bool accepts(QStringView name, quint32 attributes) const;

    /// The first half of accepts: a file whose attributes the filter lets through.
    bool passesAttributes(quint32 attributes) const;
    /// The second half of accepts, for a name given as QString::toUpper() writes it.
    bool matchesUpper(QStringView upperName) const;
    /// The second half of accepts, for a name of ASCII characters in any case.
    bool matchesAscii(QStringView asciiName) const;

    quint32 attributeWord() const { return m_attributeWord; }

private:
    template <typename Match> bool matchesAny(Match match) const;

    std::vector<MaskPattern> m_patterns;
    quint32 m_attributeWord;
};
