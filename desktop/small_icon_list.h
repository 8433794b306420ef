#pragma once

#include "platform/volume_kind.h"

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>
#include <functional>
#include <vector>

/// The program's list of small icons, filled as icons are first met. Index 0 is the generic
/// file icon. File icons come from the MIME type guessed from the name alone (no content is
/// read), looked up once per suffix.
class SmallIconList
{
public:
    /// Icons that stand in where the theme has none.
    enum class Standard
    {
        File,
        Link,
        FolderClosed,
        FolderOpen
    };
    using StandardIcons = std::function<QIcon(Standard)>;

    static SmallIconList& instance();

    /// The widget layer supplies its style's standard icons here.
    void setStandardIcons(StandardIcons provider) { m_standard = std::move(provider); }

    /// The icon index for a file of this name.
    quint32 fileIconIndex(QStringView name);
    /// The icon index of a folder, closed or opened.
    quint32 folderIconIndex(bool opened);
    /// The icon index of a themed icon name, with fallback to the generic file icon.
    quint32 namedIconIndex(const QString& iconName);
    /// The icon index of a drive of this kind.
    quint32 driveIconIndex(DriveKind kind);

    QIcon icon(quint32 index) const;
    /// The overlay image for an overlay number (1: symbolic link); null for none.
    QIcon overlay(quint32 number) const;

private:
    SmallIconList();
    quint32 add(const QString& key, const QIcon& icon);
    QIcon orStandard(const QIcon& icon, Standard which) const;

    QMimeDatabase m_mimeDb;
    std::vector<QIcon> m_icons;
    QHash<QString, quint32> m_byIconName;
    QHash<QString, quint32> m_bySuffix;
    StandardIcons m_standard;
};
