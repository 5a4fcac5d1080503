// Building the window's controls: the stored description of the form, in code.

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "AboutLinks.h"
#include "CellColours.h"
#include "CellGrid.h"
#include "CellLegend.h"
#include "PanelStatusBar.h"
#include "Pictures.h"
#include "UnitMain.h"

namespace {

// The left column is wider than its classic 173 pixels, and its buttons, fields and lists
// with it: at 8 points the default sans is wider than the classic one, and the captions
// "Open Map", "Random Wall", "(4 Dir) Breadth-First Search" and the about text would not
// fit otherwise. Heights and the order of the controls are as designed.
constexpr int kLeftColumnWidth = 196;
constexpr int kPairWidth = 87;                // each of two buttons side by side
constexpr int kRightX = 8 + kPairWidth + 2;   // left edge of the right-hand one
constexpr int kLongWidth = kRightX + kPairWidth - 8;
// The "Compare All" button below the push search buttons.
constexpr int kCompareRowHeight = 32;

// A control's hint: its tool tip, and the text the hint line shows while the pointer is on it.
void SetHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setStatusTip(hint);
}

void SetTag(QObject* control, int tag) { control->setProperty("tag", tag); }

// Every control carries its name, so that a test or a style finds it by that name.
template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QFrame* NewPanel(QWidget* parent, const char* name, QFrame::Shadow bevel) {
    auto* panel = Named(new QFrame(parent), name);
    panel->setFrameStyle(bevel == QFrame::Plain ? QFrame::NoFrame : (QFrame::Panel | bevel));
    panel->setLineWidth(1);
    return panel;
}

QToolButton* NewSpeedButton(QWidget* parent, const char* name, int left, const QString& caption,
                            const QString& hint, const QColor& paints) {
    auto* button = Named(new QToolButton(parent), name);
    button->setGeometry(left, 8, 32, 37);
    button->setText(caption);
    SetHint(button, hint);
    button->setIcon(pictures::PaintTool(paints));
    button->setIconSize({16, 16});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    return button;
}

QPushButton* NewButton(QWidget* parent, const char* name, QRect place, const QString& caption,
                       const QString& hint, const QIcon& picture = {}) {
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(place);
    if (!hint.isEmpty()) SetHint(button, hint);
    if (!picture.isNull()) {
        button->setIcon(picture);
        button->setIconSize({16, 16});
    }
    button->setAutoDefault(false);
    return button;
}

QSpinBox* NewSpinEdit(QWidget* parent, const char* name, int top, int minimum, int maximum, int value,
                      const QString& hint) {
    auto* spin = Named(new QSpinBox(parent), name);
    spin->setGeometry(kRightX, top, kPairWidth, 22);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(1);
    spin->setValue(value);
    // Each keystroke that gives a value in range is one change; text out of range is held
    // back by the validator and corrected to the nearest bound when the field is left.
    spin->setKeyboardTracking(true);
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    SetHint(spin, hint);
    return spin;
}

QLabel* NewLabel(QWidget* parent, const char* name, QPoint at, const QString& caption) {
    auto* label = Named(new QLabel(caption, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    label->adjustSize();
    return label;
}

/// The list of the searches of one kind, by their captions in the catalog.
QComboBox* NewSearchList(QWidget* parent, const char* name, int top, kestrow::TSearchKind kind) {
    auto* combo = Named(new QComboBox(parent), name);
    combo->setGeometry(8, top, kLongWidth, 22);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const kestrow::TSearchEntry& search : kestrow::SearchCatalog())
        if (search.Kind == kind) combo->addItem(QString::fromUtf8(search.Caption.data(), qsizetype(search.Caption.size())));
    combo->setEditText(QStringLiteral("Breadth-First Search"));
    SetHint(combo, QStringLiteral("Select the algorithm"));
    return combo;
}

}  // namespace

void TForm1::CreateControls() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(236, 233, 216));  // the classic button face
    setPalette(face);
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(pictures::Program());
    move(193, 141);
    // The client area of a 727 x 587 framed window, widened by what the left column gained,
    // so that the work area keeps its designed width, and heightened by the Compare All row.
    resize(719 + kLeftColumnWidth - 173, 553 + kCompareRowHeight);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FMenu = BuildMainMenu(this);
    outer->setMenuBar(FMenu.Bar);
    // The menu bar sits above the designed client area, which keeps its height.
    resize(width(), height() + FMenu.Bar->sizeHint().height());
    Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    outer->addWidget(Splitter1);

    Panel1 = NewPanel(Splitter1, "Panel1", QFrame::Raised);
    Panel2 = NewPanel(Splitter1, "Panel2", QFrame::Plain);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    CreateLeftColumn();
    CreateAboutPanel();
    CreateWorkArea();
    CreateComparison();
    UseOwnFont();
    SkinData1.Apply(this);
}

void TForm1::UseOwnFont() {
    // Some kinds of control bring the platform's own font, and popup menus take the
    // application's; the whole window uses its own.
    const QFont& windowFont = font();
    for (QWidget* control : findChildren<QWidget*>())
        if (control->font().family() != windowFont.family() || control->font().pointSize() != 8) {
            QFont own = control->font();
            own.setFamily(windowFont.family());
            own.setPointSize(8);
            control->setFont(own);
        }
}

void TForm1::CreateLeftColumn() {
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    Panel3 = NewPanel(Panel1, "Panel3", QFrame::Sunken);
    Panel3->setFixedHeight(412 + kCompareRowHeight);
    Panel4 = NewPanel(Panel1, "Panel4", QFrame::Sunken);
    StatusBarHits = Named(new QStatusBar(Panel1), "StatusBarHits");
    StatusBarHits->setSizeGripEnabled(false);
    StatusBarHits->setFixedHeight(19);
    StatusBarHits->setFont(font());
    column->addWidget(Panel3);
    column->addWidget(Panel4, 1);
    column->addWidget(StatusBarHits);
    Panel1->setMinimumWidth(30);

    CreatePaintTools();
    bbOpen = NewButton(Panel3, "bbOpen", {8, 56, kPairWidth, 25}, "Open Map", "Open a map file",
                       pictures::OpenMap(style()));
    bbSave = NewButton(Panel3, "bbSave", {kRightX, 56, kPairWidth, 25}, "Save Map", "Save the map as file",
                       pictures::SaveMap(style()));
    Button5 = NewButton(Panel3, "Button5", {kRightX, 88, kPairWidth, 25}, "Save AS XSB", {});

    Label1 = NewLabel(Panel3, "Label1", {16, 124}, "CellWidth:");
    SECellWidth = NewSpinEdit(Panel3, "SECellWidth", 120, 2, 60, ProgramSettings::defaultValue(ProgramSettings::CellWidth),
                              "Adjust the block width");
    Label2 = NewLabel(Panel3, "Label2", {16, 152}, "MapWidth:");
    SEMapWidth = NewSpinEdit(Panel3, "SEMapWidth", 148, kMinMapSide, kMaxMapSide,
                             ProgramSettings::defaultValue(ProgramSettings::MapWidth), "Adjust the map width");
    Label3 = NewLabel(Panel3, "Label3", {16, 180}, "MapHeight:");
    SEMapHeight = NewSpinEdit(Panel3, "SEMapHeight", 176, kMinMapSide, kMaxMapSide,
                              ProgramSettings::defaultValue(ProgramSettings::MapHeight), "Adjust the map height");

    bbRandom = NewButton(Panel3, "bbRandom", {8, 204, kPairWidth, 25}, "Random",
                         "Place the start/box/end  point randomly");
    bbRandomWall = NewButton(Panel3, "bbRandomWall", {kRightX, 204, kPairWidth, 25}, "Random Wall", {});
    bbClear = NewButton(Panel3, "bbClear", {8, 236, kPairWidth, 25}, "Clear All", "Clear all the map");
    bbReset = NewButton(Panel3, "bbReset", {kRightX, 236, kPairWidth, 25}, "Reset Map", "Clear searched nodes");

    ComboBox1 = NewSearchList(Panel3, "ComboBox1", 268, kestrow::TSearchKind::Move);
    bbMoveSearch = NewButton(Panel3, "bbMoveSearch", {8, 294, kLongWidth, 25}, "Search Move Path",
                             "Find the move path", pictures::MoveSearch());
    ComboBox2 = NewSearchList(Panel3, "ComboBox2", 324, kestrow::TSearchKind::Push);
    bbPushSearch = NewButton(Panel3, "bbPushSearch", {8, 350, kLongWidth, 27}, "Search Push Path (BP)",
                             "Find the push path(Best push with best move)", pictures::PushSearch(false));
    SetTag(bbPushSearch, 0);
    BitBtn1 = NewButton(Panel3, "BitBtn1", {8, 380, kLongWidth, 25}, "Search Push Path (BM)",
                        "Find the push path(Best move with best push)", pictures::PushSearch(true));
    SetTag(BitBtn1, 1);
}

void TForm1::CreatePaintTools() {
    sbClear = NewSpeedButton(Panel3, "sbClear", 4, "Road", "Paint the road on map", CellColour(csRoad));
    sbWall = NewSpeedButton(Panel3, "sbWall", 36, "Wall", "Paint the wall on map", CellColour(csWall));
    sbSokoban = NewSpeedButton(Panel3, "sbSokoban", 68, "Start", "Paint the start point on map", CellColour(csStart));
    sbBox = NewSpeedButton(Panel3, "sbBox", 100, "Box", "Paint the box on map", CellColour(csBox));
    sbTarget = NewSpeedButton(Panel3, "sbTarget", 132, "End", "Paint the end point on map", CellColour(csEnd));
    PaintTools = Named(new QButtonGroup(this), "PaintTools");
    PaintTools->setExclusive(true);
    for (QToolButton* tool : {sbClear, sbWall, sbSokoban, sbBox, sbTarget}) PaintTools->addButton(tool);
    sbWall->setChecked(true);
}

void TForm1::CreateAboutPanel() {
    Panel4->setMouseTracking(true);
    Label5 = NewLabel(Panel4, "Label5", {8, 8}, "Kestrow\n              Ver 1.1.0   2004.06.01");
    LabelAuthor = NewLabel(Panel4, "LabelAuthor", {8, 40}, kAuthorLine);
    LabelMail = NewLabel(Panel4, "LabelMail", {8, 63}, QStringLiteral("EMail: ") + kMakerMail);
    SetHint(LabelMail, "Mail the author");
    LabelURL = NewLabel(Panel4, "LabelURL", {8, 83}, QStringLiteral("URL: ") + kMakerUrl);
    SetHint(LabelURL, "Visit the author's website");
    LabelRights = Named(new QLabel(kRightsNotice, Panel4), "LabelRights");
    LabelRights->setTextFormat(Qt::PlainText);
    LabelRights->setWordWrap(true);
    const int rightsWidth = kLeftColumnWidth - 4 - 12;
    LabelRights->setGeometry(6, 104, rightsWidth, LabelRights->heightForWidth(rightsWidth));

    for (QLabel* link : {LabelMail, LabelURL}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        link->setAttribute(Qt::WA_TranslucentBackground);
        link->installEventFilter(this);
        SetLinkLook(link, false);
    }
    // The other labels take the pointer for themselves: over them the panel's bare area
    // is not reached, as the hover rules of the links expect.
    for (QLabel* text : {Label5, LabelAuthor, LabelRights}) text->setAttribute(Qt::WA_NoMousePropagation);
    Panel4->installEventFilter(this);
}

void TForm1::CreateWorkArea() {
    auto* area = new QVBoxLayout(Panel2);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);

    Splitter2 = Named(new QSplitter(Qt::Vertical, Panel2), "Splitter2");
    Splitter2->setHandleWidth(2);
    Splitter2->setChildrenCollapsible(false);
    auto* gridArea = new QWidget(Splitter2);
    auto* gridColumn = new QVBoxLayout(gridArea);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(0);
    StringGrid1 = Named(new CellGrid(gridArea), "StringGrid1");
    StringGrid1->viewport()->setCursor(Qt::DragMoveCursor);
    StringGrid1->setColumnCount(ProgramSettings::defaultValue(ProgramSettings::MapWidth));
    StringGrid1->setRowCount(ProgramSettings::defaultValue(ProgramSettings::MapHeight));
    StringGrid1->setCellSize(ProgramSettings::defaultValue(ProgramSettings::CellWidth));
    PanelInfor = Named(new QLabel(gridArea), "PanelInfor");
    PanelInfor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelInfor->setAlignment(Qt::AlignCenter);
    PanelInfor->setTextFormat(Qt::PlainText);
    PanelInfor->setFixedHeight(26);
    Legend = Named(new CellLegend(gridArea), "Legend");
    Legend->hide();
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 0);
    gridRow->setSpacing(0);
    gridRow->addWidget(StringGrid1, 1);
    gridRow->addWidget(Legend);
    gridColumn->addLayout(gridRow, 1);
    gridColumn->addWidget(PanelInfor);
    CreateResultBars(gridColumn);

    Memo1 = Named(new QPlainTextEdit(Splitter2), "Memo1");
    Memo1->setReadOnly(true);  // it shows a result; the text can still be selected and copied
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumHeight(20);
    Splitter2->addWidget(gridArea);
    Splitter2->addWidget(CreatePathArea());
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);

    CreateStatusBar();
    area->addWidget(Splitter2, 1);
    area->addWidget(StatusBar1);
}

void TForm1::CreateStatusBar() {
    StatusBar1 = Named(new PanelStatusBar(Panel2), "StatusBar1");
    StatusBar1->setFixedHeight(19);
    StatusBar1->setFont(font());  // not the platform's own status-bar font
    const struct { const char* text; int width; } panels[8] = {
        {"Searched Nodes", 90}, {"", 50}, {"Move steps", 65}, {"", 50},
        {"Push steps", 65},     {"", 50}, {"Search time", 70}, {"", 50},
    };
    // Each value panel holds the widest figure a search can give whole: ten digits of nodes
    // or steps, and the longest forms of the search time. The time, last, takes the bar's
    // spare width.
    const QStringList widestFigure = {QStringLiteral("8888888888")};
    const QStringList widestTimes = {QStringLiteral("0.00008888888 ms"), QStringLiteral("8.888888E-06 ms"),
                                     QStringLiteral("8.888888E+07 ms")};
    for (int i = 0; i < 7; ++i) {
        const bool value = i % 2 == 1;
        StatusBar1->addPanel(panels[i].width, value, panels[i].text, false, value ? widestFigure : QStringList());
    }
    StatusBar1->addPanel(panels[7].width, true, panels[7].text, true, widestTimes);
    // The bar never gets narrower than its panels: the window's smallest width follows from it,
    // and the window widens when the bar needs more than the designed work area.
    const int barWidth = StatusBar1->panelsWidth();
    StatusBar1->setMinimumWidth(barWidth);
    resize(std::max(width(), kLeftColumnWidth + barWidth + 8), height());
}

void TForm1::PlaceSplitters() {
    // Splitters share out the room they have, so the designed sizes are set once the window
    // has its own size.
    Splitter1->setSizes({kLeftColumnWidth, std::max(1, Splitter1->width() - kLeftColumnWidth), 0});
    Splitter2->setSizes({std::max(1, Splitter2->height() - 54), 54});
}

void TForm1::ConnectHandlers() {
    FWorkspace.SetListener([this](const kestrow::TWorkspaceChange& change) { ShowChange(change); });

    auto guarded = [this](auto handler) { return [this, handler] { RunGuarded([&] { (this->*handler)(); }); }; };

    auto guardedSpin = [this](QSpinBox* spin, auto handler) {
        return [this, spin, handler] { RunGuarded([&] { (this->*handler)(); }, spin); };
    };
    connect(SECellWidth, &QSpinBox::valueChanged, this, guardedSpin(SECellWidth, &TForm1::SECellWidthChange));
    connect(SEMapWidth, &QSpinBox::valueChanged, this, guardedSpin(SEMapWidth, &TForm1::SEMapWidthChange));
    connect(SEMapHeight, &QSpinBox::valueChanged, this, guardedSpin(SEMapHeight, &TForm1::SEMapHeightChange));
    // A change is a pick from the list or an edit by the user; selecting from the program
    // raises neither.
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm1::ComboBox1Change));
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, guarded(&TForm1::ComboBox1Change));
    connect(ComboBox2, &QComboBox::activated, this, guarded(&TForm1::ComboBox2Change));
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, guarded(&TForm1::ComboBox2Change));

    connect(bbOpen, &QPushButton::clicked, this, guarded(&TForm1::bbOpenClick));
    connect(bbSave, &QPushButton::clicked, this, guarded(&TForm1::bbSaveClick));
    connect(Button5, &QPushButton::clicked, this, guarded(&TForm1::Button5Click));
    connect(bbRandom, &QPushButton::clicked, this, guarded(&TForm1::bbRandomClick));
    connect(bbRandomWall, &QPushButton::clicked, this, guarded(&TForm1::bbRandomWallClick));
    connect(bbClear, &QPushButton::clicked, this, guarded(&TForm1::bbClearClick));
    connect(bbReset, &QPushButton::clicked, this, guarded(&TForm1::bbResetClick));
    connect(bbMoveSearch, &QPushButton::clicked, this, guarded(&TForm1::bbMoveSearchClick));
    for (QPushButton* push : {bbPushSearch, BitBtn1})
        connect(push, &QPushButton::clicked, this, [this, push] { RunGuarded([&] { bbPushSearchClick(push); }); });

    ConnectResultViews();
    ConnectComparison();

    StringGrid1->setDrawCellHandler([this](CellCanvas& canvas, int row, int col, const QRect& rect) {
        // A cell that cannot be drawn is left as it was.
        try {
            StringGrid1DrawCell(canvas, col, row, rect);
        } catch (...) {
        }
    });
    StringGrid1->setSelectCellHandler([this](int row, int col, bool& canSelect) {
        RunGuarded([&] { StringGrid1SelectCell(col, row, canSelect); });
    });
    // The view's zoom goes through the cell size field, whose handler records the size.
    connect(StringGrid1, &CellGrid::cellSizeRequested, SECellWidth, &QSpinBox::setValue);
    StringGrid1->setMouseMoveHandler([this](Qt::KeyboardModifiers shift, int x, int y) {
        // The information strip keeps its text when it cannot be worked out.
        try {
            StringGrid1MouseMove(shift, x, y);
        } catch (...) {
        }
    });
}

void TForm1::DisconnectHandlers() {
    // Closing controls still send signals and events on their way out (a list or a field
    // losing the focus finishes its edit); none of them may reach a handler any more.
    for (QObject* control : findChildren<QObject*>()) {
        QObject::disconnect(control, nullptr, this, nullptr);
        control->removeEventFilter(this);
    }
    StringGrid1->setDrawCellHandler({});
    StringGrid1->setSelectCellHandler({});
    StringGrid1->setMouseMoveHandler({});
    FWorkspace.SetListener({});
}
