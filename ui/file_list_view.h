#pragma once

#include "listing/file_attributes.h"
#include "listing/listing_engine.h"
#include "platform/disk_directory_source.h"

#include <QListView>

class QMimeData;

/// The file list: the files of one directory that pass the mask and the attribute filter,
/// sorted by text, as a view over its own listing model.
///
/// It refreshes when handed a directory, when Mask, FileType or ForceFileExtensions change,
/// when its window is first created and when asked to. changed is raised at the end of every
/// refresh that completes and when the user moves the selection to another entry; never by a
/// refresh that fails, a rewrite in place or a selection made from code.
///
/// What can fail returns its Result and reports the failure by errorMessage; the list shows
/// nothing itself: the window decides what the user is told.
class FileListView : public QListView
{
    Q_OBJECT

public:
    explicit FileListView(QWidget* parent = nullptr);

    /// The listed folder's path as bytes.
    const QByteArray& directory() const { return m_directory; }
    /// Hand-over: makes the directory current and refreshes. Creates the window first when
    /// there is none. Fails with the system's text when the directory cannot be entered.
    Result<void> setDirectory(const QByteArray& directory);

    const QString& mask() const { return m_engine.mask(); }
    Result<void> setMask(const QString& mask);

    AttributeFilter fileType() const { return m_engine.fileType(); }
    Result<void> setFileType(AttributeFilter fileType);

    bool showGlyphs() const { return m_showGlyphs; }
    void setShowGlyphs(bool show);
    /// Whether the listing's texts lose their extensions; takes effect at the next refresh.
    bool stripsExtensions() const { return m_engine.stripsExtensions(); }
    void setStripExtensions(bool strip) { m_engine.setStripExtensions(strip); }

    bool forceFileExtensions() const { return m_forceFileExtensions; }
    Result<void> setForceFileExtensions(bool force);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    FileListing& items() { return m_engine.listing(); }
    const FileListing& items() const { return m_engine.listing(); }

    /// The name on disk of entry `row`, whatever its text shows.
    QByteArray nameOnDisk(int row) const { return m_engine.nameOnDisk(row); }
    /// The full path of entry `row` as bytes; empty for a row out of range.
    QByteArray filePath(int row) const;
    /// The selected file as something to drop on another application: its URL. Null when
    /// nothing is selected.
    QMimeData* selectedFileData() const;

    /// The selected entry, -1 for none.
    int itemIndex() const;
    /// Selects from code: raises no changed.
    void setItemIndex(int index);

    bool hasWindow() const { return m_hasWindow; }
    /// Gives the list its window, which fills it.
    Result<void> createWindow();

    /// Rebuilds the listing from the directory. Nothing happens before the list has a window.
    /// Fails with "Search string cannot be blank" when a file reaches an empty mask element;
    /// the listing is then empty, changed is not raised and errorMessage is.
    Result<void> refresh();

    /// How many refreshes completed (for tests and the benchmark).
    int refreshCount() const { return m_refreshCount; }

signals:
    void changed();
    /// Something failed: a folder that cannot be entered, or a refresh that left the listing
    /// empty. The message is what the user is told.
    void errorMessage(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userMayHaveSelected();
    void dragSelectedFile();
    int textHeight() const;
    Result<void> failed(const QString& message);

    DiskDirectorySource m_source;
    ListingEngine m_engine;
    QByteArray m_directory;
    bool m_showGlyphs = false;
    bool m_forceFileExtensions = false;
    int m_itemHeight = 16;
    bool m_hasWindow = false;
    int m_lastSelection = -1;
    bool m_pressedOnEntry = false;
    int m_refreshCount = 0;
};
