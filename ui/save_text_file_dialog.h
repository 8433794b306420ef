#pragma once

#include "listing/tree_listing_sink.h"
#include "output/text_encoding.h"
#include "output/tree_format.h"

#include <QFileDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

/// The save dialog for listings: Qt's own (non-native) save dialog with the file types "Text
/// File", "doc", "CSV", "Web page" and "JSON", an encoding list beneath them and beside it
/// whether subfolders and details are included; beneath them the order of the files, folders
/// only, and names to leave out. Kept for the window's lifetime, it
/// remembers within the run the path and file type confirmed last and the last encoding
/// selection, also after a cancel. It asks before it replaces a file, and says so when the
/// name typed is longer than a file name can be.
class SaveTextFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    /// The dialog is modal and owned by owner (the main window).
    explicit SaveTextFileDialog(QWidget* owner);

    /// Shows the dialog modally, placed on the active window's monitor; true when confirmed.
    bool execute();

    /// Opens the dialog in a folder given as bytes. The dialog knows paths only as text, which
    /// cannot name every folder; a file chosen in this folder is still saved through its bytes.
    void setFolder(const QByteArray& folder);

    /// The full path confirmed last, as shown; empty before the first confirmation.
    const QString& fileName() const { return m_fileName; }
    /// The folder and the name of the file confirmed last, as bytes to save through.
    const QByteArray& folder() const { return m_folder; }
    const QByteArray& nameOnDisk() const { return m_nameOnDisk; }
    /// The file type in use at the last confirmation, from 1.
    int filterIndex() const { return m_filterIndex; }
    /// The current selection in the encoding list, from 0.
    int encodingIndex() const;
    TextEncoding encoding() const;

    static QStringList encodings();
    /// The format of the file type confirmed last: "Text File" and "doc" are the plain listing.
    TreeFormat format() const;
    /// "Include subfolders" and "Details (size, date, attributes)": off at first, kept for the
    /// run.
    bool includeSubfolders() const;
    bool details() const;
    /// "Folders only": the folders view, each folder with its totals.
    bool foldersOnly() const;
    /// "Sort by", "Reverse", "Folders only" and "Exclude" into the options of a walk.
    void applyOrder(TreeWalkOptions& options) const;
    /// No box of the tree's listings is set: the list is saved as it is.
    bool asListed() const;

    void setVisible(bool visible) override;

private:
    void addEncodingRow();
    void addOrderRow(QGridLayout& grid);
    void addNameProblemRow();
    void showNameProblem();
    void followFilter(const QString& filter);
    void takeConfirmedFile(const QString& file);

    QComboBox* m_encoding = nullptr;
    QCheckBox* m_subfolders = nullptr;
    QCheckBox* m_details = nullptr;
    QComboBox* m_sort = nullptr;
    QCheckBox* m_reverse = nullptr;
    QCheckBox* m_foldersOnly = nullptr;
    QLineEdit* m_exclude = nullptr;
    QLabel* m_nameProblem = nullptr;
    QString m_fileName;
    QByteArray m_folder;
    QByteArray m_nameOnDisk;
    int m_filterIndex = 1;
};
