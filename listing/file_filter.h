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

    quint32 attributeWord() const { return m_attributeWord; }

private:
    std::vector<MaskPattern> m_patterns;
    quint32 m_attributeWord;
};
