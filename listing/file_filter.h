#pragma once

#include "listing/mask.h"
#include "listing/result.h"

#include <QString>
#include <vector>

/// Decides which directory entries the file list shows: files only, by the attribute filter,
/// then by the mask elements tried in order.
class FileFilter
{
public:
    FileFilter(const QString& mask, quint32 attributeWord);

    /// Whether a file is listed. Fails with "Search string cannot be blank" when the file
    /// reaches an empty mask element.
    Result<bool> accepts(QStringView name, quint32 attributes) const;

    /// The first half of accepts: a file whose attributes the filter lets through.
    bool passesAttributes(quint32 attributes) const;
    /// The second half of accepts, for a name given as QString::toUpper() writes it: whether
    /// an element before the first empty one matches. A name none matches reaches the empty
    /// element, if there is one (see reachesBlank).
    bool matchesUpper(QStringView upperName) const;
    /// The same, for a name of ASCII characters in any case.
    bool matchesAscii(QStringView asciiName) const;
    /// Whether a name that matched nothing reached an empty mask element, which fails the
    /// listing with blankElement().
    bool reachesBlank() const { return m_blank; }
    static Failure blankElement();

    quint32 attributeWord() const { return m_attributeWord; }

private:
    template <typename Match> bool matchesAny(Match match) const;

    std::vector<MaskPattern> m_patterns; // those before the first empty element
    bool m_blank = false;
    quint32 m_attributeWord;
};
