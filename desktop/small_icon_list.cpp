/*
 * Turns file names, folders and drives into indexes of one growing icon list, and indexes back
 * into icons. Two hashes, by suffix and by icon name, remember what was found, and entries are
 * never removed, so an index stays valid. Index 0 is both the generic file icon and the sign that
 * a lookup found nothing better.
 */
#include "desktop/small_icon_list.h"

#include <algorithm>
#include <array>

namespace {

// A null icon marks a name the theme lacks; namedIconIndex() and orStandard() test for it.
QIcon themed(const QString& name)
{
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

// "core.12345" and friends: a numeric suffix says nothing about the type.
bool isAllDigits(QStringView s)
{
    // An empty view would pass as all digits; fileIconIndex() rules it out beforehand.
    for (QChar c : s) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

SmallIconList& SmallIconList::instance()
{
    static SmallIconList list;
    return list;
}

SmallIconList::SmallIconList()
{
    // Must be the first add(), so that it gets index 0. It is stored even when null, and icon()
    // then asks for the standard icon at each call.
    add(QStringLiteral("text-x-generic"), themed(QStringLiteral("text-x-generic")));
}

QIcon SmallIconList::orStandard(const QIcon& icon, Standard which) const
{
    return icon.isNull() && m_standard ? m_standard(which) : icon;
}

quint32 SmallIconList::add(const QString& key, const QIcon& icon)
{
    const quint32 index = quint32(m_icons.size());
    m_icons.push_back(icon);
    m_byIconName.insert(key, index);
    return index;
}

quint32 SmallIconList::namedIconIndex(const QString& iconName)
{
    if (auto it = m_byIconName.constFind(iconName); it != m_byIconName.cend())
        return *it;
    const QIcon icon = themed(iconName);
    if (icon.isNull()) {
        // The miss is remembered as 0, so the theme is not searched again for this name.
        m_byIconName.insert(iconName, 0);
        return 0;
    }
    return add(iconName, icon);
}

quint32 SmallIconList::driveIconIndex(DriveKind kind)
{
    switch (kind) {
    case DriveKind::Remote:
        return namedIconIndex(QStringLiteral("folder-remote"));
    case DriveKind::CDROM:
        return namedIconIndex(QStringLiteral("media-optical"));
    case DriveKind::Removable:
        return namedIconIndex(QStringLiteral("drive-removable-media"));
    default:
        return namedIconIndex(QStringLiteral("drive-harddisk"));
    }
}

quint32 SmallIconList::fileIconIndex(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // "README" and "notes." both end here, while ".bashrc" goes on with the suffix "bashrc".
    if (dot < 0 || dot + 1 == name.size())
        return 0;
    const QStringView suffix = name.mid(dot + 1);
    if (isAllDigits(suffix))
        return 0;
    // Met once per name of a large folder: a short ASCII suffix is lowered without a copy.
    std::array<char16_t, 16> lowered;
    const bool shortAscii =
        suffix.size() <= qsizetype(lowered.size()) &&
        std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (shortAscii) {
        std::transform(suffix.begin(), suffix.end(), lowered.begin(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
        });
        // Wraps the stack buffer without copying, so it serves for the lookup only and must never
        // be stored as a key.
        const QString view =
            QString::fromRawData(reinterpret_cast<const QChar*>(lowered.data()), suffix.size());
        if (auto it = m_bySuffix.constFind(view); it != m_bySuffix.cend())
            return *it;
    }
    const QString key = suffix.toString().toLower();
    if (auto it = m_bySuffix.constFind(key); it != m_bySuffix.cend())
        return *it;

    // Only the last suffix counts: "a.tar.gz" is asked for as "x.gz".
    const QMimeType mime =
        m_mimeDb.mimeTypeForFile(QStringLiteral("x.") + key, QMimeDatabase::MatchExtension);
    // Themes lack many specific MIME icons; the generic one of the family usually exists.
    quint32 index = namedIconIndex(mime.iconName());
    if (index == 0)
        index = namedIconIndex(mime.genericIconName());
    // A result of 0 is stored too, which spares unknown suffixes a second MIME lookup.
    m_bySuffix.insert(key, index);
    return index;
}

quint32 SmallIconList::folderIconIndex(bool opened)
{
    const QString name = opened ? QStringLiteral("folder-open") : QStringLiteral("folder");
    if (auto it = m_byIconName.constFind(name); it != m_byIconName.cend())
        return *it;
    // Unlike the file icon, a standard folder icon is fixed at this point, so the provider has to
    // be set before the first call.
    return add(name,
               orStandard(themed(name), opened ? Standard::FolderOpen : Standard::FolderClosed));
}

QIcon SmallIconList::icon(quint32 index) const
{
    if (index == 0 || index >= m_icons.size())
        return orStandard(m_icons.front(), Standard::File);
    return m_icons[index];
}

QIcon SmallIconList::overlay(quint32 number) const
{
    if (number != 1)
        return {};
    // The theme is asked once, on first use.
    static const QIcon link = themed(QStringLiteral("emblem-symbolic-link"));
    return orStandard(link, Standard::Link);
}
