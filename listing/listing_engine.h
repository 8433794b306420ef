#pragma once

#include "listing/directory_source.h"
#include "listing/file_attributes.h"
#include "listing/file_filter.h"
#include "listing/file_listing.h"
#include "listing/name_cache.h"

#include <QObject>

/// The listing of one folder: its files that pass the attribute filter and the mask, in the
/// window's order, as a model the file list shows. It owns the folder (by its bytes on disk),
/// the filter, the mask and what it learnt of the folder's names; it reads the folder through a
/// DirectorySource and never calls the system itself.
///
/// Setting the folder, the mask or the filter only records it; refresh() rebuilds the listing.
class ListingEngine : public QObject
{
    Q_OBJECT

public:
    /// Large blocks of what the engine learns come from `memory`.
    ListingEngine(DirectorySource& source, NameCache::IconLookup icons,
                  std::pmr::memory_resource* memory = std::pmr::new_delete_resource(),
                  QObject* parent = nullptr);

    const QByteArray& folder() const { return m_folder; }
    void setFolder(const QByteArray& folder) { m_folder = folder; }

    const QString& mask() const { return m_mask; }
    void setMask(const QString& mask) { m_mask = mask; }

    AttributeFilter fileType() const { return m_fileType; }
    void setFileType(AttributeFilter fileType) { m_fileType = fileType; }

    /// Whether a refresh lists the texts without their extensions (StripFileExt), once each:
    /// a text is shortened when its listing is made, never again until the next refresh.
    bool stripsExtensions() const { return m_stripExtensions; }
    void setStripExtensions(bool strip) { m_stripExtensions = strip; }

    FileListing& listing() { return m_listing; }
    const FileListing& listing() const { return m_listing; }

    /// Rebuilds the listing from the folder. The folder is read unless the source tells it
    /// cannot have changed since the last reading; then the names kept from that reading are
    /// filtered again. A folder that cannot be read lists as empty. On failure ("Search
    /// string cannot be blank" when a file reaches an empty mask element) the listing is left
    /// empty.
    Result<void> refresh();

    /// The name on disk of the listing's entry `row`, whatever its text shows (a shortened
    /// name, U+FFFD for bytes that are not UTF-8); empty for a row out of range.
    QByteArray nameOnDisk(int row) const;

    /// How many refreshes completed.
    int refreshCount() const { return m_refreshCount; }

signals:
    /// Raised once during a refresh that lists many entries, so a view can show it is busy.
    void busy();

private:
    bool read(const FileFilter& filter, bool needReadOnly);
    bool editListing(const FileFilter& filter, bool reused);

    DirectorySource& m_source;
    NameCache m_names;
    FileListing m_listing;
    QByteArray m_folder;
    QString m_mask = QStringLiteral("*.*");
    AttributeFilter m_fileType{ftNormal};
    bool m_stripExtensions = false;
    int m_refreshCount = 0;
    // What the names hold: the last reading, of which folder, with read-only bits or not,
    // and the attribute word of its filter (a narrower one needs no reading).
    bool m_held = false;
    QByteArray m_heldFolder;
    bool m_heldReadOnly = false;
    quint32 m_heldWord = 0;
    // The listing as this engine last made it (its generation), for that mask and filter word:
    // a refresh with the same ones only applies what changed.
    quint64 m_listedGeneration = 0;
    QString m_listedMask;
    quint32 m_listedWord = 0;
    bool m_listed = false;
};
