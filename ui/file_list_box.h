#pragma once

#include "listing/file_attributes.h"
#include "listing/listing_engine.h"
#include "platform/disk_directory_source.h"

#include <QListView>

/// The file list: the files of one directory that pass the mask and the attribute filter,
/// sorted by text, as a view over its own listing model.
///
/// It refreshes when handed a directory, when Mask, FileType or ForceFileExtensions change,
/// when its window is first created and when asked to. OnChange is raised at the end of every
/// refresh that completes and when the user moves the selection to another entry; never by a
/// refresh that fails, a rewrite in place or a selection made from code.
class TJvFileListBox : public QListView
{
    Q_OBJECT

public:
    explicit TJvFileListBox(QWidget* parent = nullptr);

    /// The listed folder's path as bytes.
    const QByteArray& Directory() const { return m_directory; }
    /// Hand-over: makes the directory current and refreshes. Creates the window first when
    /// there is none. Throws LumbraError with the system's text when it cannot be entered.
    void setDirectory(const QByteArray& directory);

    const QString& Mask() const { return m_engine.mask(); }
    void setMask(const QString& mask);

    TFileType FileType() const { return m_engine.fileType(); }
    void setFileType(TFileType fileType);

    bool ShowGlyphs() const { return m_showGlyphs; }
    void setShowGlyphs(bool show);

    bool ForceFileExtensions() const { return m_forceFileExtensions; }
    void setForceFileExtensions(bool force);

    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    FileListing& Items() { return m_engine.listing(); }
    const FileListing& Items() const { return m_engine.listing(); }

    /// The selected entry, -1 for none.
    int ItemIndex() const;
    /// Selects from code: raises no OnChange.
    void setItemIndex(int index);

    bool hasWindow() const { return m_hasWindow; }
    /// Gives the list its window, which fills it.
    void createWindow();

    /// Rebuilds the listing from the directory. Nothing happens before the list has a window.
    /// Throws LumbraError "Search string cannot be blank" when a file reaches an empty mask
    /// element; the listing is then empty and OnChange is not raised.
    void refresh();

    /// How many refreshes completed (for tests and the benchmark).
    int refreshCount() const { return m_refreshCount; }

signals:
    void OnChange();
    /// A refresh failed and left the listing empty.
    void refreshFailed();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userMayHaveSelected();
    int textHeight() const;

    DiskDirectorySource m_source;
    ListingEngine m_engine;
    QByteArray m_directory;
    bool m_showGlyphs = false;
    bool m_forceFileExtensions = false;
    int m_itemHeight = 16;
    bool m_hasWindow = false;
    int m_lastSelection = -1;
    int m_refreshCount = 0;
};
