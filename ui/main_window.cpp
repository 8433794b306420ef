/*
 * Builds the window from fixed pixel positions, scales them once to the measured font and places
 * the panes by hand, without Qt layouts. The drive selector sets the tree's folder, the tree hands
 * its folder to the file list, and the check boxes and the mask change the list's settings; the
 * list's changed signal then renews the count. Print, preview and save use the rows the list
 * already holds or, when more is asked for, walk the list's folder afresh with its mask and its
 * hidden and system settings. The printer and the dialogs are made at first use and kept for later
 * ones.
 */
#include "ui/main_window.h"

#include "desktop/listing_printer.h"
#include "desktop/pdf_report_writer.h"
#include "listing/lumbra_error.h"
#include "output/listing_writer.h"
#include "output/print_report.h"
#include "platform/file_system.h"
#include "ui/directory_tree_view.h"
#include "ui/drive_combo_box.h"
#include "ui/error_box.h"
#include "ui/file_list_view.h"
#include "ui/listing_actions.h"
#include "ui/print_dialog.h"
#include "ui/print_preview.h"
#include "ui/print_system_wait.h"
#include "ui/save_text_file_dialog.h"
#include "ui/splitter.h"
#include "ui/tree_listings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

// The stored layout: pixels at 96 PPI for a window font whose text height is 13.
constexpr int StoredPpi = 96;
// Divisor of the scale: a measured text height of 16 gives 16 / 13, about 1.23, for all the sizes
// and positions below.
constexpr int StoredTextHeight = 13;
constexpr int StoredFontHeight = 11;
constexpr int StoredMaskFontHeight = 13;
constexpr QSize StoredClientSize(292, 353);
constexpr int TopPanelHeight = 25;
constexpr int BottomPanelHeight = 73;
constexpr int SplitterWidth = 3;
constexpr int MaskWidth = 52;
constexpr int PanelBevel = 1;
constexpr int DriveComboHeight = 22;
constexpr int StoredTreeWidth = 99;
constexpr QPoint CountLabelPos(241, 6);
// The negative top puts the frame's upper edge above the panel, where it is clipped.
constexpr QRect StoredCountFrame(220, -2, 64, 25);
constexpr int CaptionSpacing = 3;
constexpr int ControlGap = 2;

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect rect)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect rect)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    return button;
}

QFrame* makePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3. The count frame's
// negative top makes the second case possible.
int roundHalfAway(double value)
{
    return int(std::lround(value));
}

} // namespace

// The order matters. The font comes before the controls, which inherit it, and before
// applyScaling, which measures it. The first folder is handed over directly, since the tree's
// signal is connected only afterwards and tells of later changes.
MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    // The save dialog's "PDF (*.pdf)" goes through the same writers as the other formats.
    PdfReportWriter::Register();
    setWindowTitle(QStringLiteral("Lumbra"));
    QFont font(QStringLiteral("Tahoma"));
    const double ppi = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->logicalDotsPerInchY()
                           : StoredPpi;
    // The stored 11 pixels hold at 96 PPI; at 144 PPI they become 16.5, rounded to 17. Without a
    // screen the stored PPI is used, which leaves 11.
    font.setPixelSize(roundHalfAway(StoredFontHeight * ppi / StoredPpi));
    setFont(font);

    createControls();
    // The file list fills with the tree's directory, and follows the tree from then on.
    RunHandler([this] { handOver(m_tree->directory()); });
    connect(m_tree, &DirectoryTreeView::directoryChanged, this,
            [this](const QByteArray& directory) { RunSlot([&] { handOver(directory); }); });
    connect(m_tree, &DirectoryTreeView::errorMessage, this, &MainWindow::showError);
    applyScaling();
    RunHandler([this] { completeStartUp(); });
}

// Defined here because the header only declares PrintDialog and ListingPrinter, and unique_ptr
// needs the full types to delete them. Both members are gone before the QWidget base deletes the
// remaining child widgets.
MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    m_tree = new DirectoryTreeView(this);
    m_tree->setObjectName(QStringLiteral("DLBox"));
    m_tree->setItemHeight(17);
    m_splitter = new Splitter(this, m_tree, [this](int width) { setTreeWidth(width); });
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    // The tree starts in the process's current directory: the layout stores no usable folder.

    m_bottomPanel = makePanel(this);
    m_bottomPanel->setObjectName(QStringLiteral("Panel1"));
    m_countBevel = new QFrame(m_bottomPanel);
    m_countBevel->setObjectName(QStringLiteral("Bevel1"));
    m_countBevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_countBevel->setGeometry(StoredCountFrame);
    // Kept apart from the widget's geometry, which fitCount changes; fitCount starts from this one
    // each time.
    m_countFrame = StoredCountFrame;
    m_countHome = CountLabelPos;
    m_countLabel = new QLabel(QStringLiteral("LblCount"), m_bottomPanel);
    m_countLabel->setObjectName(QStringLiteral("LblCount"));
    m_countLabel->move(CountLabelPos);
    // No layout sizes the label, and fitCount relies on its width being that of the text.
    m_countLabel->adjustSize();
    m_saveButton = makeButton(m_bottomPanel, "BtnSave", tr("Save As File"), {209, 46, 75, 25});
    m_printButton = makeButton(m_bottomPanel, "BtnPrint", tr("Print"), {128, 46, 75, 25});
    m_fileExtBox = makeCheckBox(m_bottomPanel, "cbExt", tr("File Ext"), {8, 6, 64, 17});
    m_iconsBox = makeCheckBox(m_bottomPanel, "cbIcons", tr("Icons"), {70, 6, 54, 17});
    m_hiddenBox = makeCheckBox(m_bottomPanel, "cbHidden", tr("Show Hidden Files"), {8, 36, 97, 17});
    m_readOnlyBox =
        makeCheckBox(m_bottomPanel, "cbReadOnly", tr("Show Read Only"), {8, 51, 97, 17});
    m_systemBox =
        makeCheckBox(m_bottomPanel, "cbSystem", tr("Show System Files"), {8, 21, 108, 17});

    m_fileList = new FileListView(this);
    m_fileList->setObjectName(QStringLiteral("FLBox"));
    m_fileList->setItemHeight(16);
    m_fileList->setForceFileExtensions(false);
    connect(m_fileList, &FileListView::changed, this,
            [this] { RunSlot([this] { showListingChange(); }); });
    // A failed refresh leaves the list empty; the count must not claim otherwise.
    connect(m_fileList, &FileListView::errorMessage, this, [this](const QString& message) {
        showCount();
        showError(message);
    });

    m_topPanel = makePanel(this);
    m_driveCombo = new DriveComboBox(m_topPanel);
    m_driveCombo->setObjectName(QStringLiteral("JvDriveCombo1"));
    m_driveCombo->setDriveTypes({dtFixed, dtRemote, dtCDROM});
    m_driveCombo->setOffset(4);
    m_driveCombo->setItemHeight(16);
    // Picking a volume moves the tree to its mount point; the file list follows.
    connect(m_driveCombo, &QComboBox::activated, this,
            [this] { RunSlot([this] { m_tree->setDirectory(m_driveCombo->drive()); }); });
    m_maskEdit = new QLineEdit(m_topPanel);
    m_maskEdit->setObjectName(QStringLiteral("edMask"));
    m_maskEdit->setText(QStringLiteral("*.*"));
    m_maskEdit->setAlignment(Qt::AlignCenter);
    QFont maskFont(QStringLiteral("Tahoma"));
    maskFont.setPixelSize(StoredMaskFontHeight);
    // A font of its own, so the window font's pixel size does not reach the mask box; applyScaling
    // has to scale it separately.
    m_maskEdit->setFont(maskFont);

    for (QFrame* panel : {m_bottomPanel, m_topPanel})
        panel->setFocusPolicy(Qt::NoFocus);
    // setTabOrder links two widgets at a time, so the chain is made from neighbouring pairs. The
    // drive selector and the mask come last although they sit at the top.
    QWidget* const tabOrder[] = {m_tree,     m_saveButton, m_printButton, m_fileExtBox,
                                 m_iconsBox, m_hiddenBox,  m_readOnlyBox, m_systemBox,
                                 m_fileList, m_driveCombo, m_maskEdit};
    for (size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);

    nameForScreenReaders();
    connectHandlers();
}

void MainWindow::nameForScreenReaders()
{
    // Controls without a caption of their own; the rest are read by their text.
    m_tree->setAccessibleName(tr("Folders"));
    m_fileList->setAccessibleName(tr("Files"));
    m_driveCombo->setAccessibleName(tr("Drive"));
    m_driveCombo->view()->setAccessibleName(tr("Drives"));
    m_maskEdit->setAccessibleName(tr("Mask"));
    m_splitter->setAccessibleName(tr("Folder tree width"));
    m_countLabel->setAccessibleDescription(tr("Number of files listed"));
}

void MainWindow::connectHandlers()
{
    // Wraps a handler for connect. The lambda takes no arguments, so Qt drops the signal's bool or
    // text and the handler reads the control itself. It holds the member pointer by value because
    // it outlives this function.
    auto handle = [this](void (MainWindow::*handler)()) {
        return [this, handler] { RunSlot([this, handler] { (this->*handler)(); }); };
    };
    connect(m_fileExtBox, &QCheckBox::toggled, this, handle(&MainWindow::updateExtensionStripping));
    connect(m_iconsBox, &QCheckBox::toggled, this, handle(&MainWindow::updateIcons));
    connect(m_hiddenBox, &QCheckBox::toggled, this, handle(&MainWindow::updateHiddenFilter));
    connect(m_readOnlyBox, &QCheckBox::toggled, this, handle(&MainWindow::updateReadOnlyFilter));
    connect(m_systemBox, &QCheckBox::toggled, this, handle(&MainWindow::updateSystemFilter));
    // Attached after the stored text "*.*" is in place, so it does not run at start-up.
    connect(m_maskEdit, &QLineEdit::textChanged, this, handle(&MainWindow::updateMask));
    connect(m_printButton, &QPushButton::clicked, this, handle(&MainWindow::printListing));
    connect(m_saveButton, &QPushButton::clicked, this, handle(&MainWindow::saveListing));

    // The desktop's usual keys for what the buttons do, and for reading the folder again.
    const auto addShortcut = [this](const char* name, const QKeySequence& key, auto run) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, run);
        // A shortcut works only once its action is added to a widget; on the window itself it
        // answers wherever the focus is inside it.
        addAction(action);
    };
    addShortcut("actionPrint", QKeySequence(Qt::CTRL | Qt::Key_P),
                handle(&MainWindow::printListing));
    addShortcut("actionSave", QKeySequence(Qt::CTRL | Qt::Key_S), handle(&MainWindow::saveListing));
    addShortcut("actionRefresh", QKeySequence(Qt::Key_F5), handle(&MainWindow::refreshListing));

    auto* preview = new QAction(tr("Print Preview"), m_fileList);
    preview->setObjectName(QStringLiteral("actionPrintPreview"));
    connect(preview, &QAction::triggered, this, handle(&MainWindow::previewListing));
    auto* actions = new ListingActions(m_fileList, m_tree, this);
    // Added after ListingActions has put its own entries on the list, so the preview follows them
    // in the menu.
    m_fileList->addAction(preview);
    connect(actions, &ListingActions::errorMessage, this, &MainWindow::showError);
}

// Scales the edges, not the size, so that controls sharing an edge still share it afterwards. The
// save button and the count frame both end at 284. At 16 / 13 both end at 350: the button runs
// from 257 and is 93 wide, whereas its width of 75 scaled alone would give 92 and end at 349.
QRect MainWindow::scaled(const QRect& stored) const
{
    const int left = roundHalfAway(stored.left() * m_scale);
    const int top = roundHalfAway(stored.top() * m_scale);
    const int right = roundHalfAway((stored.left() + stored.width()) * m_scale);
    const int bottom = roundHalfAway((stored.top() + stored.height()) * m_scale);
    return {left, top, right - left, bottom - top};
}

// Must run only once: it reads the present geometry, item heights and fonts back from the
// controls, so a second run would scale the scaled values again. The captions and the count are
// fitted afterwards because both need the final geometry.
void MainWindow::applyScaling()
{
    const int measured = QFontMetrics(font()).height();
    m_scale = double(measured) / StoredTextHeight;
    if (measured != StoredTextHeight) {
        m_countBevel->setGeometry(m_countFrame); // as stored, not as a long count widened it
        for (QWidget* child :
             {static_cast<QWidget*>(m_countBevel), static_cast<QWidget*>(m_saveButton),
              static_cast<QWidget*>(m_printButton), static_cast<QWidget*>(m_fileExtBox),
              static_cast<QWidget*>(m_iconsBox), static_cast<QWidget*>(m_hiddenBox),
              static_cast<QWidget*>(m_readOnlyBox), static_cast<QWidget*>(m_systemBox)})
            child->setGeometry(scaled(child->geometry()));
        // From here on the scaled frame is the one fitCount starts from.
        m_countFrame = m_countBevel->geometry();
        // Only the corner is wanted; the size of 1 by 1 just makes a rectangle that scaled can
        // take.
        m_countHome = scaled(QRect(CountLabelPos, QSize(1, 1))).topLeft();
        m_tree->setItemHeight(roundHalfAway(m_tree->itemHeight() * m_scale));
        m_fileList->setItemHeight(roundHalfAway(m_fileList->itemHeight() * m_scale));
        QFont maskFont = m_maskEdit->font();
        maskFont.setPixelSize(roundHalfAway(StoredMaskFontHeight * m_scale));
        m_maskEdit->setFont(maskFont);
    }
    fitCheckBoxCaptions();
    fitCount();
    m_treeWidth = roundHalfAway(StoredTreeWidth * m_scale);
    resize(roundHalfAway(StoredClientSize.width() * m_scale),
           roundHalfAway(StoredClientSize.height() * m_scale));
    // A window not yet shown gets its resize event only when it is shown, so the controls are
    // placed here directly.
    alignControls();
}

void MainWindow::fitCheckBoxCaptions()
{
    // The stored widths were made for a narrower font than the stand-ins fontconfig offers: the
    // caption sits closer to its box than the style's own gap, and a box grows as far as its
    // caption needs unless a control beside the caption's line is in the way.
    const QString spacing =
        QStringLiteral("QCheckBox { spacing: %1px; }").arg(roundHalfAway(CaptionSpacing * m_scale));
    const int gap = roundHalfAway(ControlGap * m_scale);
    // Worked out from the stored width because the panel gets its real size only in alignControls,
    // after this. At scale 1 it is 291, which leaves a limit of 289.
    const int panelRight = roundHalfAway(StoredClientSize.width() * m_scale) - PanelBevel;
    const QList<QWidget*> others =
        m_bottomPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QCheckBox* box : {m_fileExtBox, m_iconsBox, m_hiddenBox, m_readOnlyBox, m_systemBox}) {
        // Set before sizeHint is asked below, since the spacing is part of the width it returns.
        box->setStyleSheet(spacing);
        // Rows of check boxes overlap by a few empty pixels; only the caption's line counts.
        const int lineTop = box->y() + (box->height() - box->fontMetrics().height()) / 2;
        const int lineBottom = lineTop + box->fontMetrics().height() - 1;
        int limit = panelRight - gap;
        for (const QWidget* other : others) {
            if (other->x() > box->x() && other->y() <= lineBottom &&
                other->geometry().bottom() >= lineTop)
                limit = std::min(limit, other->x() - gap);
        }
        const int wanted = std::min(box->sizeHint().width(), limit - box->x());
        // Boxes only grow. The extension box at x 8 has the icons box at x 70 beside it, which
        // allows 60 at scale 1, so it keeps its stored 64.
        if (wanted > box->width())
            box->resize(wanted, box->height());
    }
}

void MainWindow::fitCount()
{
    // The stored place leaves room for a short count only: a longer one moves left inside the
    // frame, and the frame widens to the left only for a count it cannot hold at all.
    const int frame = m_countBevel->frameWidth();
    const int width = m_countLabel->width();
    QRect bevel = m_countFrame;
    // QRect::right is the last pixel inside, hence the + 1 below. At scale 1 with a frame width of
    // 2 this is 281 and the inside is 60 wide. A label of 41 stays at 241 and one of 50 moves to
    // 232. One of 70 widens the frame to start at 210 and itself starts at 212.
    const int innerRight = bevel.right() - frame;
    if (width > bevel.width() - 2 * frame)
        bevel.setLeft(innerRight - width + 1 - frame);
    m_countBevel->setGeometry(bevel);
    m_countLabel->move(std::min(m_countHome.x(), innerRight - width + 1), m_countHome.y());
}

// The panels and the tree keep their size and the file list takes what is left. At scale 1 and the
// stored 292 by 353, the middle is 353 - 25 - 73 = 255 high, the tree 99 wide, the splitter 3, and
// the list starts at 102 with a width of 190. The max calls keep a very small window from giving
// negative sizes.
void MainWindow::alignControls()
{
    const int w = width();
    const int h = height();
    const int top = roundHalfAway(TopPanelHeight * m_scale);
    const int bottom = roundHalfAway(BottomPanelHeight * m_scale);
    const int splitter = roundHalfAway(SplitterWidth * m_scale);
    const int middle = std::max(0, h - top - bottom);

    m_topPanel->setGeometry(0, 0, w, top);
    m_bottomPanel->setGeometry(0, h - bottom, w, bottom);
    m_tree->setGeometry(0, top, m_treeWidth, middle);
    m_splitter->setGeometry(m_treeWidth, top, splitter, middle);
    const int listLeft = m_treeWidth + splitter;
    m_fileList->setGeometry(listLeft, top, std::max(0, w - listLeft), middle);

    const int maskWidth = roundHalfAway(MaskWidth * m_scale);
    const int innerWidth = std::max(0, w - 2 * PanelBevel);
    const int innerHeight = std::max(0, top - 2 * PanelBevel);
    m_maskEdit->setGeometry(w - PanelBevel - maskWidth, PanelBevel, maskWidth, innerHeight);
    // Fills the top panel up to the mask box: at scale 1 it covers x 1 to 238 and the mask starts
    // at 239.
    m_driveCombo->setGeometry(PanelBevel, PanelBevel, std::max(0, innerWidth - maskWidth),
                              roundHalfAway(DriveComboHeight * m_scale));
}

// Called by the splitter with the new width, which is taken as given. A width beyond the window
// leaves the file list 0 wide.
void MainWindow::setTreeWidth(int width)
{
    m_treeWidth = width;
    alignControls();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    alignControls();
}

// No toggled signal has come from the extension box yet, so its state is handed to the list once
// here, which also lists the folder again.
void MainWindow::completeStartUp()
{
    updateExtensionStripping();
}

void MainWindow::updateExtensionStripping()
{
    // A ticked box strips the extensions. The setting goes in first so that the refresh already
    // works with it.
    m_fileList->setStripExtensions(m_fileExtBox->isChecked());
    listed(m_fileList->refresh());
}

void MainWindow::refreshListing()
{
    listed(m_fileList->refresh());
}

void MainWindow::updateIcons()
{
    m_fileList->setShowGlyphs(m_iconsBox->isChecked());
    listed(m_fileList->refresh());
}

// A filter change refreshes, then refreshes again as the handler asks; a failure of the first
// is told once and ends the handler.
void MainWindow::updateHiddenFilter()
{
    // setFlag switches this one attribute and leaves the others, so the three filter boxes work
    // independently of each other.
    if (listed(m_fileList->setFileType(
            m_fileList->fileType().setFlag(ftHidden, m_hiddenBox->isChecked()))))
        listed(m_fileList->refresh());
}

void MainWindow::updateReadOnlyFilter()
{
    if (listed(m_fileList->setFileType(
            m_fileList->fileType().setFlag(ftReadOnly, m_readOnlyBox->isChecked()))))
        listed(m_fileList->refresh());
}

void MainWindow::updateSystemFilter()
{
    if (listed(m_fileList->setFileType(
            m_fileList->fileType().setFlag(ftSystem, m_systemBox->isChecked()))))
        listed(m_fileList->refresh());
}

void MainWindow::updateMask()
{
    // Runs at every change of the text, so the list follows the typing without Enter.
    listed(m_fileList->setMask(m_maskEdit->text()));
}

void MainWindow::handOver(const QByteArray& directory)
{
    listed(m_fileList->setDirectory(directory));
}

void MainWindow::showError(const QString& message)
{
    ErrorBox::Show(LumbraError(message));
}

// Folders that could not be read are reported but do not make the walk fail: the result is still
// true and the caller goes on with the rest. A cancelled walk gives false without a message of its
// own, though problems met before the cancel are still shown.
bool MainWindow::told(const Result<TreeListings::Walked>& walked)
{
    if (!walked) {
        showError(walked.error());
        return false;
    }
    if (!walked->problems.empty())
        showError(TreeListings::UnreadableFoldersText(walked->problems));
    return !walked->cancelled;
}

void MainWindow::showListingChange()
{
    showCount();
}

void MainWindow::showCount()
{
    // No singular: "1 Items", as it always read.
    m_countLabel->setText(tr("%1 Items").arg(m_fileList->items().count()));
    // The label has to take the new text's width first, because fitCount places it by that width.
    m_countLabel->adjustSize();
    fitCount();
}

void MainWindow::printListing()
{
    QPrinter* const printer = preparePrinter();
    if (!printer)
        return;
    // The preview runs inside the dialog: its failure is shown there and goes no further.
    if (!m_printDialog->execute(*printer, [this](const PrintOptions& options) {
            RunSlot([&] { showPreview(options); });
        }))
        return;
    // Read after the dialog has closed with a yes, and the rows are gathered only then, because
    // the options decide what is listed.
    const PrintOptions options = m_printDialog->options();
    std::vector<ReportRow> rows;
    // A cancelled walk prints nothing.
    if (!printRows(options, rows))
        return;
    if (const Result<void> printed = m_printer->print(rows, options, printHeading()); !printed)
        showError(printed.error());
}

bool MainWindow::printSystemAnswered()
{
    const Result<bool> answered = PrintSystemWait::untilAnswered(this);
    if (!answered)
        showError(answered.error());
    // A failure has been told by now. An answer of false stops the caller without any message.
    return answered && answered.value();
}

// Unlike Print, the preview needs no printer: without one it shows the locale's paper.
void MainWindow::previewListing()
{
    if (!printSystemAnswered())
        return;
    if (!m_printer)
        m_printer = std::make_unique<ListingPrinter>();
    if (!m_printDialog)
        m_printDialog = std::make_unique<PrintDialog>(this);
    // The dialog is not opened here, only asked for its options: those it starts with, or what an
    // earlier print left in it.
    showPreview(m_printDialog->options());
}

// Null means stop, and the caller needs no message of its own. The print system is waited for
// before the printer is asked for, and the dialog is made last, once there is a printer to show it
// for.
QPrinter* MainWindow::preparePrinter()
{
    if (!printSystemAnswered())
        return nullptr;
    if (!m_printer)
        m_printer = std::make_unique<ListingPrinter>();
    // No default printer: fails here, before any dialog.
    const Result<QPrinter*> printer = m_printer->printer();
    if (!printer) {
        showError(printer.error());
        return nullptr;
    }
    if (!m_printDialog)
        m_printDialog = std::make_unique<PrintDialog>(this);
    return printer.value();
}

// Needs m_printer to exist already; both ways in, the print dialog's callback and previewListing,
// make it first.
void MainWindow::showPreview(const PrintOptions& options)
{
    std::vector<ReportRow> rows;
    if (!printRows(options, rows))
        return;
    const PrintHeading heading = printHeading();
    // The lambda refers to the local rows and heading, so it may run only while Show has not
    // returned. Drawing again uses the same rows and the same time in the heading, not a new
    // listing.
    PrintPreview::Show(this, m_printer->previewPrinter(), [&](QPrinter& device) {
        ListingPrinter::Render(device, rows, options, heading);
    });
}

// Fills rows from the list itself when no option asks for more than it holds, otherwise from a
// walk of the folder. False means there is nothing to go on with and the user already knows why.
bool MainWindow::printRows(const PrintOptions& options, std::vector<ReportRow>& rows)
{
    if (!options.subfolders && !options.details && !options.foldersOnly) {
        // The listing exactly as the list holds it.
        rows = PrintReport::FromTexts(m_fileList->items().texts());
        return true;
    }
    TreeWalkHeading heading = walkHeading(options.subfolders, options.details);
    heading.options.setFoldersOnly(options.foldersOnly);
    return told(TreeListings::Collect(this, heading, rows));
}

PrintHeading MainWindow::printHeading() const
{
    return {FileSystem::DisplayPath(m_fileList->directory()), m_fileList->mask(),
            QDateTime::currentDateTime()};
}

void MainWindow::saveListing()
{
    // The tree's folder is only the starting point for the first save; later saves do not set it
    // again, even if the tree has moved. The window is the dialog's parent and deletes it.
    if (!m_saveDialog) {
        m_saveDialog = new SaveTextFileDialog(this);
        m_saveDialog->setFolder(m_tree->directory());
    }
    if (!m_saveDialog->execute())
        return;
    // The dialog can be accepted without a name; nothing is written then.
    if (m_saveDialog->fileName().isEmpty())
        return;
    // The bytes of the folder and name, not the text the dialog shows.
    const ListingWriter::ListingTarget target{m_saveDialog->folder(), m_saveDialog->nameOnDisk(),
                                              m_saveDialog->fileName()};
    // Both conditions are needed: any other format goes through a walk, even for a single folder.
    if (m_saveDialog->format() == TreeFormat::Plain && m_saveDialog->asListed()) {
        // The listing exactly as the list holds it.
        if (const Result<void> saved =
                ListingWriter::Write(m_fileList->items(), target, m_saveDialog->encoding());
            !saved)
            showError(saved.error());
        return;
    }
    TreeWalkHeading heading =
        walkHeading(m_saveDialog->includeSubfolders(), m_saveDialog->details());
    // The order chosen in the dialog applies to saved walks only; printRows leaves the options as
    // walkHeading sets them.
    m_saveDialog->applyOrder(heading.options);
    told(TreeListings::Save(this, heading, m_saveDialog->format(), m_saveDialog->encoding(),
                            target));
}

// Shared by printing and saving. The folder is the one the list shows, as bytes for the walk and
// as text for the heading.
TreeWalkHeading MainWindow::walkHeading(bool subfolders, bool details) const
{
    TreeWalkHeading heading;
    heading.rootOnDisk = m_fileList->directory();
    heading.root = FileSystem::DisplayPath(heading.rootOnDisk);
    // The list's own filter, which the boxes only set: a walk lists what the list lists.
    heading.options.mask = m_fileList->mask();
    heading.options.hidden = m_fileList->fileType().testFlag(ftHidden);
    heading.options.system = m_fileList->fileType().testFlag(ftSystem);
    heading.options.stripExtensions = m_fileList->stripsExtensions();
    // Without subfolders the depth is 0, the list's own folder alone; -1 sets no limit.
    heading.options.maxDepth = subfolders ? -1 : 0;
    heading.options.details = details;
    heading.generated = QDateTime::currentDateTime();
    return heading;
}
