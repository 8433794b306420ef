#pragma once

#include <QRect>
#include <QWidget>
#include <memory>

class ListingPrinter;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TJvDirectoryListBox;
class TJvDriveCombo;
class TJvFileListBox;
class TSaveTextFileDialog;
class TPrintDialog;
class TSplitter;

/// The main window, built from its stored layout in code. Its behaviour is the handlers below,
/// one per control event; each takes the sender and ignores it.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    /// The tree's stored directory; not an absolute path here, so the tree stays where it starts.
    static const QString StoredDirectory;

    /// Builds the window and its controls, links the tree to the file list and runs FormCreate:
    /// the listing and the count are complete when this returns.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate(QObject* Sender = nullptr);
    void cbExtClick(QObject* Sender = nullptr);
    void cbIconsClick(QObject* Sender = nullptr);
    void cbHiddenClick(QObject* Sender = nullptr);
    void cbReadOnlyClick(QObject* Sender = nullptr);
    void cbSystemClick(QObject* Sender = nullptr);
    void edMaskChange(QObject* Sender = nullptr);
    void JvDirectoryListBox1Change(QObject* Sender = nullptr);
    void BtnPrintClick(QObject* Sender = nullptr);
    void BtnSaveClick(QObject* Sender = nullptr);

    /// The scale applied at start-up: measured text height of the window font ÷ 13.
    double scaleRatio() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void applyScaling();
    void fitCheckBoxCaptions();
    void alignControls();
    void setTreeWidth(int width);
    void showCount();
    QRect scaled(const QRect& stored) const;

    TSplitter* Splitter1 = nullptr;
    TJvDirectoryListBox* DLBox = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* LblCount = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnPrint = nullptr;
    QCheckBox* cbExt = nullptr;
    QCheckBox* cbIcons = nullptr;
    QCheckBox* cbHidden = nullptr;
    QCheckBox* cbReadOnly = nullptr;
    QCheckBox* cbSystem = nullptr;
    TJvFileListBox* FLBox = nullptr;
    QFrame* topPanel = nullptr;
    TJvDriveCombo* JvDriveCombo1 = nullptr;
    QLineEdit* edMask = nullptr;
    // Made at the first save; it lives as long as the window and remembers its settings.
    TSaveTextFileDialog* DlgSaveText = nullptr;
    std::unique_ptr<TPrintDialog> PrintDialog1;
    // The one printer of the run: it keeps what the print dialog confirmed last.
    std::unique_ptr<ListingPrinter> Printer;

    double m_scale = 1.0;
    int m_treeWidth = 99;
    // Stripping runs once per listing: the refresh whose texts were last stripped.
    int m_strippedRefresh = -1;
};
