#include "ui/main_window.h"

#include "listing/strip_file_ext.h"
#include "output/listing_printer.h"
#include "output/listing_writer.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo.h"
#include "ui/error_box.h"
#include "ui/file_list_box.h"
#include "ui/print_dialog.h"
#include "ui/print_system_wait.h"
#include "ui/save_text_file_dialog.h"
#include "ui/splitter.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

const QString TForm1::StoredDirectory =
    QStringLiteral("C:\\Documents and Settings\\Quorvel\\Desktop\\MyProgs");

namespace {

// The stored layout: pixels at 96 PPI for a window font whose text height is 13.
constexpr int StoredPpi = 96;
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

int roundHalfAway(double value)
{
    return int(std::lround(value));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Lumbra"));
    QFont font(QStringLiteral("Tahoma"));
    const double ppi = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->logicalDotsPerInchY()
                           : StoredPpi;
    font.setPixelSize(roundHalfAway(StoredFontHeight * ppi / StoredPpi));
    setFont(font);

    createControls();
    // The only link: making it hands the tree's directory to the file list, which fills.
    RunHandler([this] { DLBox->setFileList(FLBox); });
    applyScaling();
    RunHandler([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::createControls()
{
    DLBox = new TJvDirectoryListBox(this);
    DLBox->setObjectName(QStringLiteral("DLBox"));
    DLBox->setItemHeight(17);
    Splitter1 = new TSplitter(this, DLBox, [this](int width) { setTreeWidth(width); });
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    DLBox->setDirectory(QFile::encodeName(StoredDirectory));

    Panel1 = makePanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(220, -2, 64, 25);
    LblCount = new QLabel(QStringLiteral("LblCount"), Panel1);
    LblCount->setObjectName(QStringLiteral("LblCount"));
    LblCount->move(CountLabelPos);
    LblCount->adjustSize();
    BtnSave = makeButton(Panel1, "BtnSave", QStringLiteral("Save As File"), {209, 46, 75, 25});
    BtnPrint = makeButton(Panel1, "BtnPrint", QStringLiteral("Print"), {128, 46, 75, 25});
    cbExt = makeCheckBox(Panel1, "cbExt", QStringLiteral("File Ext"), {8, 6, 64, 17});
    cbIcons = makeCheckBox(Panel1, "cbIcons", QStringLiteral("Icons"), {70, 6, 54, 17});
    cbHidden =
        makeCheckBox(Panel1, "cbHidden", QStringLiteral("Show Hidden Files"), {8, 36, 97, 17});
    cbReadOnly =
        makeCheckBox(Panel1, "cbReadOnly", QStringLiteral("Show Read Only"), {8, 51, 97, 17});
    cbSystem =
        makeCheckBox(Panel1, "cbSystem", QStringLiteral("Show System Files"), {8, 21, 108, 17});

    FLBox = new TJvFileListBox(this);
    FLBox->setObjectName(QStringLiteral("FLBox"));
    FLBox->setItemHeight(16);
    FLBox->setForceFileExtensions(false);
    connect(FLBox, &TJvFileListBox::OnChange, this,
            [this] { RunHandler([this] { JvDirectoryListBox1Change(FLBox); }); });
    // A failed refresh leaves the list empty; the count must not claim otherwise.
    connect(FLBox, &TJvFileListBox::refreshFailed, this, &TForm1::showCount);

    topPanel = makePanel(this);
    JvDriveCombo1 = new TJvDriveCombo(topPanel);
    JvDriveCombo1->setObjectName(QStringLiteral("JvDriveCombo1"));
    JvDriveCombo1->setDriveTypes({dtFixed, dtRemote, dtCDROM});
    JvDriveCombo1->setOffset(4);
    JvDriveCombo1->setItemHeight(16);
    // Picking a volume moves the tree to its mount point; the file list follows.
    connect(JvDriveCombo1, &QComboBox::activated, this,
            [this] { RunHandler([this] { DLBox->setDirectory(JvDriveCombo1->Drive()); }); });
    edMask = new QLineEdit(topPanel);
    edMask->setObjectName(QStringLiteral("edMask"));
    edMask->setText(QStringLiteral("*.*"));
    edMask->setAlignment(Qt::AlignCenter);
    QFont maskFont(QStringLiteral("Tahoma"));
    maskFont.setPixelSize(StoredMaskFontHeight);
    edMask->setFont(maskFont);

    for (QFrame* panel : {Panel1, topPanel})
        panel->setFocusPolicy(Qt::NoFocus);
    QWidget* const tabOrder[] = {DLBox,      BtnSave,  BtnPrint, cbExt,         cbIcons, cbHidden,
                                 cbReadOnly, cbSystem, FLBox,    JvDriveCombo1, edMask};
    for (size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);

    connectHandlers();
}

void TForm1::connectHandlers()
{
    auto handle = [this](void (TForm1::*handler)(QObject*), QObject* sender) {
        return [this, handler, sender] {
            RunHandler([this, handler, sender] { (this->*handler)(sender); });
        };
    };
    connect(cbExt, &QCheckBox::toggled, this, handle(&TForm1::cbExtClick, cbExt));
    connect(cbIcons, &QCheckBox::toggled, this, handle(&TForm1::cbIconsClick, cbIcons));
    connect(cbHidden, &QCheckBox::toggled, this, handle(&TForm1::cbHiddenClick, cbHidden));
    connect(cbReadOnly, &QCheckBox::toggled, this, handle(&TForm1::cbReadOnlyClick, cbReadOnly));
    connect(cbSystem, &QCheckBox::toggled, this, handle(&TForm1::cbSystemClick, cbSystem));
    // Attached after the stored text "*.*" is in place, so it does not run at start-up.
    connect(edMask, &QLineEdit::textChanged, this, handle(&TForm1::edMaskChange, edMask));
    connect(BtnPrint, &QPushButton::clicked, this, handle(&TForm1::BtnPrintClick, BtnPrint));
    connect(BtnSave, &QPushButton::clicked, this, handle(&TForm1::BtnSaveClick, BtnSave));
}

QRect TForm1::scaled(const QRect& stored) const
{
    const int left = roundHalfAway(stored.left() * m_scale);
    const int top = roundHalfAway(stored.top() * m_scale);
    const int right = roundHalfAway((stored.left() + stored.width()) * m_scale);
    const int bottom = roundHalfAway((stored.top() + stored.height()) * m_scale);
    return {left, top, right - left, bottom - top};
}

void TForm1::applyScaling()
{
    const int measured = QFontMetrics(font()).height();
    m_scale = double(measured) / StoredTextHeight;
    if (measured != StoredTextHeight) {
        for (QWidget* child : {static_cast<QWidget*>(Bevel1), static_cast<QWidget*>(BtnSave),
                               static_cast<QWidget*>(BtnPrint), static_cast<QWidget*>(cbExt),
                               static_cast<QWidget*>(cbIcons), static_cast<QWidget*>(cbHidden),
                               static_cast<QWidget*>(cbReadOnly), static_cast<QWidget*>(cbSystem)})
            child->setGeometry(scaled(child->geometry()));
        LblCount->move(scaled(QRect(CountLabelPos, QSize(1, 1))).topLeft());
        DLBox->setItemHeight(roundHalfAway(DLBox->ItemHeight() * m_scale));
        FLBox->setItemHeight(roundHalfAway(FLBox->ItemHeight() * m_scale));
        QFont maskFont = edMask->font();
        maskFont.setPixelSize(roundHalfAway(StoredMaskFontHeight * m_scale));
        edMask->setFont(maskFont);
    }
    fitCheckBoxCaptions();
    m_treeWidth = roundHalfAway(StoredTreeWidth * m_scale);
    resize(roundHalfAway(StoredClientSize.width() * m_scale),
           roundHalfAway(StoredClientSize.height() * m_scale));
    alignControls();
}

void TForm1::fitCheckBoxCaptions()
{
    // The stored widths were made for a narrower font than the stand-ins fontconfig offers: the
    // caption sits closer to its box than the style's own gap, and a box grows as far as its
    // caption needs unless a control beside the caption's line is in the way.
    const QString spacing =
        QStringLiteral("QCheckBox { spacing: %1px; }").arg(roundHalfAway(CaptionSpacing * m_scale));
    const int gap = roundHalfAway(ControlGap * m_scale);
    const int panelRight = roundHalfAway(StoredClientSize.width() * m_scale) - PanelBevel;
    const QList<QWidget*> others = Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QCheckBox* box : {cbExt, cbIcons, cbHidden, cbReadOnly, cbSystem}) {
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
        if (wanted > box->width())
            box->resize(wanted, box->height());
    }
}

void TForm1::alignControls()
{
    const int w = width();
    const int h = height();
    const int top = roundHalfAway(TopPanelHeight * m_scale);
    const int bottom = roundHalfAway(BottomPanelHeight * m_scale);
    const int splitter = roundHalfAway(SplitterWidth * m_scale);
    const int middle = std::max(0, h - top - bottom);

    topPanel->setGeometry(0, 0, w, top);
    Panel1->setGeometry(0, h - bottom, w, bottom);
    DLBox->setGeometry(0, top, m_treeWidth, middle);
    Splitter1->setGeometry(m_treeWidth, top, splitter, middle);
    const int listLeft = m_treeWidth + splitter;
    FLBox->setGeometry(listLeft, top, std::max(0, w - listLeft), middle);

    const int maskWidth = roundHalfAway(MaskWidth * m_scale);
    const int innerWidth = std::max(0, w - 2 * PanelBevel);
    const int innerHeight = std::max(0, top - 2 * PanelBevel);
    edMask->setGeometry(w - PanelBevel - maskWidth, PanelBevel, maskWidth, innerHeight);
    JvDriveCombo1->setGeometry(PanelBevel, PanelBevel, std::max(0, innerWidth - maskWidth),
                               roundHalfAway(DriveComboHeight * m_scale));
}

void TForm1::setTreeWidth(int width)
{
    m_treeWidth = width;
    alignControls();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    alignControls();
}

void TForm1::FormCreate(QObject*)
{
    cbExtClick(nullptr);
}

void TForm1::cbExtClick(QObject*)
{
    FLBox->refresh();
}

void TForm1::cbIconsClick(QObject*)
{
    FLBox->setShowGlyphs(cbIcons->isChecked());
    FLBox->refresh();
}

void TForm1::cbHiddenClick(QObject*)
{
    const TFileType type = FLBox->FileType();
    FLBox->setFileType(cbHidden->isChecked() ? type.with(ftHidden) : type.without(ftHidden));
    FLBox->refresh();
}

void TForm1::cbReadOnlyClick(QObject*)
{
    const TFileType type = FLBox->FileType();
    FLBox->setFileType(cbReadOnly->isChecked() ? type.with(ftReadOnly) : type.without(ftReadOnly));
    FLBox->refresh();
}

void TForm1::cbSystemClick(QObject*)
{
    const TFileType type = FLBox->FileType();
    FLBox->setFileType(cbSystem->isChecked() ? type.with(ftSystem) : type.without(ftSystem));
    FLBox->refresh();
}

void TForm1::edMaskChange(QObject*)
{
    FLBox->setMask(edMask->text());
}

void TForm1::JvDirectoryListBox1Change(QObject*)
{
    // Each listing is stripped once; a change of selection does not shorten it again.
    if (cbExt->isChecked() && m_strippedRefresh != FLBox->refreshCount()) {
        m_strippedRefresh = FLBox->refreshCount();
        FLBox->Items().shortenTexts(StrippedLength);
    }
    showCount();
}

void TForm1::showCount()
{
    LblCount->setText(QString::number(FLBox->Items().count()) + QStringLiteral(" Items"));
    LblCount->adjustSize();
}

void TForm1::BtnPrintClick(QObject*)
{
    if (!PrintSystemWait::untilAnswered(this))
        return;
    if (!Printer)
        Printer = std::make_unique<ListingPrinter>();
    if (!PrintDialog1)
        PrintDialog1 = std::make_unique<TPrintDialog>(this);
    if (!PrintDialog1->Execute(Printer->printer()))
        return;
    Printer->print(FLBox->Items().texts());
}

void TForm1::BtnSaveClick(QObject*)
{
    if (!DlgSaveText) {
        DlgSaveText = new TSaveTextFileDialog(this);
        DlgSaveText->setFolder(DLBox->Directory());
    }
    if (!DlgSaveText->Execute())
        return;
    if (DlgSaveText->FileName().isEmpty())
        return;
    // The bytes of the folder and name, not the text the dialog shows.
    const ListingWriter::ListingTarget target{DlgSaveText->Folder(), DlgSaveText->NameOnDisk(),
                                              DlgSaveText->FileName()};
    ListingWriter::Write(FLBox->Items(), target, DlgSaveText->Encoding());
}
