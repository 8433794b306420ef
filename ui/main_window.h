#pragma once

#include "listing/tree_listing_sink.h"
#include "output/print_options.h"
#include "output/print_report.h"
#include "ui/tree_listings.h"

#include <QRect>
#include <QWidget>
#include <memory>

class ListingPrinter;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class DirectoryTreeView;
class DriveComboBox;
class FileListView;
class SaveTextFileDialog;
class PrintDialog;
class Splitter;

/// The main window, built from its stored layout in code. Its behaviour is the handlers below,
/// one per control event. It connects the views and alone tells the user of failures.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    /// Builds the window and its controls, hands the tree's folder to the file list and runs
    /// completeStartUp: the listing and the count are complete when this returns.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void completeStartUp();
    void updateExtensionStripping();
    void updateIcons();
    void updateHiddenFilter();
    void updateReadOnlyFilter();
    void updateSystemFilter();
    void updateMask();
    void showListingChange();
    void refreshListing();
    void printListing();
    void previewListing();
    void saveListing();

    /// The scale applied at start-up: measured text height of the window font ÷ 13.
    double scaleRatio() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void nameForScreenReaders();
    void applyScaling();
    void fitCheckBoxCaptions();
    void fitCount();
    void alignControls();
    void setTreeWidth(int width);
    void showCount();
    void handOver(const QByteArray& directory);
    /// Whether the list took the change; a failure it told by errorMessage.
    static bool listed(const Result<void>& result) { return result.ok(); }
    /// The error box, the one place the user is told of a failure.
    static void showError(const QString& message);
    /// Tells what a walk came to; true when it listed (not failed, not cancelled).
    static bool told(const Result<TreeListings::Walked>& walked);
    /// The printer to print on, once the print system answered; null after telling why not.
    QPrinter* preparePrinter();
    bool printSystemAnswered();
    void showPreview(const PrintOptions& options);
    PrintHeading printHeading() const;
    bool printRows(const PrintOptions& options, std::vector<ReportRow>& rows);
    TreeWalkHeading walkHeading(bool subfolders, bool details) const;
    QRect scaled(const QRect& stored) const;

    Splitter* m_splitter = nullptr;
    DirectoryTreeView* m_tree = nullptr;
    QFrame* m_bottomPanel = nullptr;
    QFrame* m_countBevel = nullptr;
    QLabel* m_countLabel = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QCheckBox* m_fileExtBox = nullptr;
    QCheckBox* m_iconsBox = nullptr;
    QCheckBox* m_hiddenBox = nullptr;
    QCheckBox* m_readOnlyBox = nullptr;
    QCheckBox* m_systemBox = nullptr;
    FileListView* m_fileList = nullptr;
    QFrame* m_topPanel = nullptr;
    DriveComboBox* m_driveCombo = nullptr;
    QLineEdit* m_maskEdit = nullptr;
    // Made at the first save; it lives as long as the window and remembers its settings.
    SaveTextFileDialog* m_saveDialog = nullptr;
    std::unique_ptr<PrintDialog> m_printDialog;
    // The one printer of the run: it keeps what the print dialog confirmed last.
    std::unique_ptr<ListingPrinter> m_printer;

    // The count frame and the label's place as laid out, before a long count moved them.
    QRect m_countFrame;
    QPoint m_countHome;
    double m_scale = 1.0;
    int m_treeWidth = 99;
};
