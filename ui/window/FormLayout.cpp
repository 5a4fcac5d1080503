// Building the window's controls (the stored description of the form, in code) and wiring them
// to their handlers and to the parts that own the work.

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>

#include "AboutPanel.h"
#include "CellColours.h"
#include "CellGrid.h"
#include "CellLegend.h"
#include "CommandLock.h"
#include "ClassicControls.h"
#include "ComparisonPanel.h"
#include "GridOptionsRow.h"
#include "HelpDialogs.h"
#include "HintLine.h"
#include "LevelPlayer.h"
#include "LevelSolving.h"
#include "MapDocument.h"
#include "MapOverview.h"
#include "MouseWatch.h"
#include "PictureSaver.h"
#include "Pictures.h"
#include "PlayerBar.h"
#include "RecordChecks.h"
#include "ResultView.h"
#include "ScenarioPanel.h"
#include "SearchStatusBar.h"
#include "UnitMain.h"
#include "WavefrontBar.h"
#include "WorkRunner.h"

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

QRect leftPlace(int top, int height = 25) { return {8, top, kPairWidth, height}; }
QRect rightPlace(int top, int height = 25) { return {kRightX, top, kPairWidth, height}; }
QRect longPlace(int top, int height = 25) { return {8, top, kLongWidth, height}; }

int defaultOf(ProgramSettings::Key key) { return ProgramSettings::defaultValue(key); }

}  // namespace

void TForm1::createControls() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(236, 233, 216));  // the classic button face
    setPalette(face);
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(pictures::program());
    move(193, 141);
    // The client area of a 727 x 587 framed window, widened by what the left column gained,
    // so that the work area keeps its designed width, and heightened by the Compare All row.
    resize(719 + kLeftColumnWidth - 173, 553 + kCompareRowHeight);

    // The columns side by side, the status bar under both: its panels need not fit beside the
    // tool column, so the window's smallest width stays within a small screen.
    auto* outer = newTightBox(QBoxLayout::TopToBottom, this);
    menu_ = buildMainMenu(this, *document_);
    outer->setMenuBar(menu_.bar);
    // The menu bar sits above the designed client area, which keeps its height.
    resize(width(), height() + menu_.bar->sizeHint().height());
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    outer->addWidget(Splitter1, 1);

    Panel1 = newPanel(Splitter1, "Panel1", QFrame::Raised);
    Panel2 = newPanel(Splitter1, "Panel2", QFrame::Plain);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    createLeftColumn();
    createAboutPanel();
    createWorkArea();
    useWindowFont(this);
    SkinData1.apply(this);
}

void TForm1::createLeftColumn() {
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    Panel3 = newPanel(Panel1, "Panel3", QFrame::Sunken);
    Panel3->setFixedHeight(412 + kCompareRowHeight);
    Panel4 = newPanel(Panel1, "Panel4", QFrame::Sunken);
    // The hint line spans the window under the figures, so that a message has the window's width.
    StatusBarHits = new HintLine(this);
    StatusBarHits->setObjectName(QStringLiteral("StatusBarHits"));
    StatusBarHits->setFont(font());
    column->addWidget(Panel3);
    column->addWidget(Panel4, 1);
    // The column keeps the width its controls need; the work area and the panels give way.
    Panel1->setMinimumWidth(kLeftColumnWidth);

    createPaintTools();
    bbOpen = newButton(Panel3, "bbOpen", leftPlace(56), "Open Map", "Open a map file", pictures::openMap(style()));
    bbSave = newButton(Panel3, "bbSave", rightPlace(56), "Save Map", "Save the map as file", pictures::saveMap(style()));
    Button5 = newButton(Panel3, "Button5", rightPlace(88), "Save AS XSB", {});

    Label1 = newLabel(Panel3, "Label1", {16, 124}, "CellWidth:");
    SECellWidth = newSpinEdit(Panel3, "SECellWidth", rightPlace(120, 22), CellGrid::cellSizeSteps().front(),
                              CellGrid::cellSizeSteps().back(), defaultOf(ProgramSettings::CellWidth),
                              "Adjust the block width");
    Label2 = newLabel(Panel3, "Label2", {16, 152}, "MapWidth:");
    SEMapWidth = newSpinEdit(Panel3, "SEMapWidth", rightPlace(148, 22), kMinMapSide, kMaxMapSide,
                             defaultOf(ProgramSettings::MapWidth), "Adjust the map width");
    Label3 = newLabel(Panel3, "Label3", {16, 180}, "MapHeight:");
    SEMapHeight = newSpinEdit(Panel3, "SEMapHeight", rightPlace(176, 22), kMinMapSide, kMaxMapSide,
                              defaultOf(ProgramSettings::MapHeight), "Adjust the map height");

    bbRandom = newButton(Panel3, "bbRandom", leftPlace(204), "Random", "Place the start/box/end  point randomly");
    bbRandomWall = newButton(Panel3, "bbRandomWall", rightPlace(204), "Random Wall", {});
    bbClear = newButton(Panel3, "bbClear", leftPlace(236), "Clear All", "Clear all the map");
    bbReset = newButton(Panel3, "bbReset", rightPlace(236), "Reset Map", "Clear searched nodes");

    ComboBox1 = newSearchList(Panel3, "ComboBox1", longPlace(268, 22), kestrow::TSearchKind::Move);
    bbMoveSearch = newButton(Panel3, "bbMoveSearch", longPlace(294), "Search Move Path", "Find the move path",
                             pictures::moveSearch());
    gridOptions_ = new GridOptionsRow(Panel3);
    gridOptions_->setObjectName(QStringLiteral("GridOptions"));
    gridOptions_->hide();
    ComboBox2 = newSearchList(Panel3, "ComboBox2", longPlace(324, 22), kestrow::TSearchKind::Push);
    bbPushSearch = newButton(Panel3, "bbPushSearch", longPlace(350, 27), "Search Push Path (BP)",
                             "Find the push path(Best push with best move)", pictures::pushSearch(false));
    bbPushSearch->setProperty("tag", 0);
    BitBtn1 = newButton(Panel3, "BitBtn1", longPlace(380), "Search Push Path (BM)",
                        "Find the push path(Best move with best push)", pictures::pushSearch(true));
    BitBtn1->setProperty("tag", 1);
}

void TForm1::createPaintTools() {
    sbClear = newSpeedButton(Panel3, "sbClear", 4, "Road", "Paint the road on map",
                             kestrow::CellColour(kestrow::csRoad));
    sbWall = newSpeedButton(Panel3, "sbWall", 36, "Wall", "Paint the wall on map",
                             kestrow::CellColour(kestrow::csWall));
    sbSokoban = newSpeedButton(Panel3, "sbSokoban", 68, "Start", "Paint the start point on map",
                             kestrow::CellColour(kestrow::csStart));
    sbBox = newSpeedButton(Panel3, "sbBox", 100, "Box", "Paint the box on map",
                             kestrow::CellColour(kestrow::csBox));
    sbTarget = newSpeedButton(Panel3, "sbTarget", 132, "End", "Paint the end point on map",
                             kestrow::CellColour(kestrow::csEnd));
    PaintTools = new QButtonGroup(this);
    PaintTools->setObjectName(QStringLiteral("PaintTools"));
    PaintTools->setExclusive(true);
    for (QToolButton* tool : {sbClear, sbWall, sbSokoban, sbBox, sbTarget}) PaintTools->addButton(tool);
    sbWall->setChecked(true);
}

void TForm1::createAboutPanel() {
    const AboutLabels about = newAboutLabels(Panel4, kLeftColumnWidth);
    std::tie(Label5, LabelAuthor, LabelMail, LabelURL, LabelRights) =
        std::tie(about.name, about.author, about.mail, about.url, about.rights);
}

void TForm1::createWorkArea() {
    Splitter2 = new QSplitter(Qt::Vertical, Panel2);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(2);
    Splitter2->setChildrenCollapsible(false);
    auto* gridArea = new QWidget(Splitter2);
    StringGrid1 = new CellGrid(gridArea);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->viewport()->setCursor(Qt::DragMoveCursor);
    StringGrid1->setColumnCount(defaultOf(ProgramSettings::MapWidth));
    StringGrid1->setRowCount(defaultOf(ProgramSettings::MapHeight));
    StringGrid1->setCellSize(defaultOf(ProgramSettings::CellWidth));
    overview_ = new MapOverview(StringGrid1);
    PanelInfor = new QLabel(gridArea);
    PanelInfor->setObjectName(QStringLiteral("PanelInfor"));
    PanelInfor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelInfor->setAlignment(Qt::AlignCenter);
    PanelInfor->setTextFormat(Qt::PlainText);
    PanelInfor->setFixedHeight(26);
    legend_ = new CellLegend(gridArea);
    legend_->setObjectName(QStringLiteral("Legend"));
    legend_->hide();
    auto* pathArea = new QWidget(Splitter2);
    Memo1 = new QPlainTextEdit(pathArea);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);  // it shows a result; the text can still be selected and copied
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumHeight(20);
    StatusBar1 = new SearchStatusBar(Panel2);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFont(font());  // not the platform's own status-bar font

    auto report = [this](const QString& message) { reportError(message); };
    runner_ = new WorkRunner(StatusBar1, report, this);
    document_->useRunner(*runner_);
    results_ = new ResultView(*document_, *runner_, StringGrid1, Memo1, StatusBar1, StatusBarHits, seams_, this, report);
    const PlayParts playParts{*document_, *runner_, StringGrid1, StatusBarHits, seams_, this, report};
    player_ = new LevelPlayer(playParts, *results_, StatusBar1);
    PaintTools->addButton(player_->makeToolButton(Panel3, 164));
    QMenu* play = player_->addMenu(menu_, this);
    solving_ = new LevelSolving(playParts, *player_);
    solving_->addEntries(play, this);
    scenario_ = new ScenarioPanel(
        *document_, StringGrid1, *runner_,
        [this] { return ScenarioPanel::Choice{chosenMoveSearch(), gridOptions_->options()}; }, report, gridArea);
    scenario_->useSeams(seams_);
    comparison_ = new ComparisonPanel(*document_, *results_, *runner_, StatusBarHits, seams_, report, Splitter2);
    comparison_->takeGridOptionsFrom([this] { return gridOptions_->options(); });
    auto* bbCompareAll =
        comparison_->addCompareAllButton(Panel3, longPlace(BitBtn1->geometry().bottom() + 8), menu_.compareAll);
    gridOptions_->placeUnder(ComboBox1, {bbMoveSearch, ComboBox2, bbPushSearch, BitBtn1, bbCompareAll});

    // The grid with the legend beside it, the information strip and the result's bars below.
    // The scenario list beside the grid, on a splitter the user can drag: it opens as wide as the
    // columns read first need, and the grid gives way.
    auto* listSplitter = new QSplitter(Qt::Horizontal, gridArea);
    listSplitter->setObjectName(QStringLiteral("ScenarioSplitter"));
    listSplitter->setHandleWidth(4);
    listSplitter->setChildrenCollapsible(false);
    listSplitter->addWidget(StringGrid1);
    listSplitter->addWidget(scenario_);
    listSplitter->setStretchFactor(0, 1);
    listSplitter->setStretchFactor(1, 0);
    auto* gridRow = newTightBox(QBoxLayout::LeftToRight, nullptr);
    gridRow->addWidget(listSplitter, 1);
    gridRow->addWidget(legend_);
    auto* gridColumn = newTightBox(QBoxLayout::TopToBottom, gridArea);
    gridColumn->addLayout(gridRow, 1);
    gridColumn->addWidget(PanelInfor);
    gridColumn->addWidget(results_->player());
    gridColumn->addWidget(results_->wavefront());
    // The memo with the picture's controls beside it.
    auto* pathRow = newTightBox(QBoxLayout::LeftToRight, pathArea, 2);
    pathRow->addWidget(Memo1, 1);
    pathRow->addWidget(results_->pictures().controls());
    // Compare All's panel goes below the grid, across the work area's whole width: its table is
    // wide, and beside the grid (and the scenario list) it left the grid no room on a small screen.
    Splitter2->addWidget(gridArea);
    Splitter2->addWidget(comparison_);
    Splitter2->addWidget(pathArea);
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    Splitter2->setStretchFactor(2, 0);

    auto* area = newTightBox(QBoxLayout::TopToBottom, Panel2);
    area->addWidget(Splitter2, 1);
    layout()->addWidget(StatusBar1);
    layout()->addWidget(StatusBarHits);
    // The work area keeps its designed height above the line.
    resize(width(), height() + StatusBarHits->height());
    // The bar never gets narrower than its panels: the window's smallest width follows from it.
    const int barWidth = StatusBar1->panelsWidth();
    StatusBar1->setMinimumWidth(barWidth);
    resize(std::max(width(), barWidth), height());
}

void TForm1::placeSplitters() {
    // Splitters share out the room they have, so the designed sizes are set once the window
    // has its own size.
    Splitter1->setSizes({kLeftColumnWidth, std::max(1, Splitter1->width() - kLeftColumnWidth)});
    Splitter2->setSizes({std::max(1, Splitter2->height() - 54), 0, 54});
}

void TForm1::connectHandlers() {
    auto guarded = [this](auto handler) { return [this, handler] { runGuarded([&] { (this->*handler)(); }); }; };
    auto guardedSpin = [this](QSpinBox* spin, auto handler) {
        return [this, spin, handler] { runGuarded([&] { (this->*handler)(); }, spin); };
    };
    connect(SECellWidth, &QSpinBox::valueChanged, this, guardedSpin(SECellWidth, &TForm1::SECellWidthChange));
    connect(SEMapWidth, &QSpinBox::valueChanged, this, guardedSpin(SEMapWidth, &TForm1::SEMapWidthChange));
    connect(SEMapHeight, &QSpinBox::valueChanged, this, guardedSpin(SEMapHeight, &TForm1::SEMapHeightChange));
    // A change is a pick from the list or an edit by the user; selecting from the program
    // raises neither.
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm1::ComboBox1Change));
    // A search chosen from a list gives the keys back to the grid: the lists are editable, and
    // their text field would take the tool keys and the play key as text.
    // The grid itself is captured, not the window: a list's field losing the focus while the
    // window is destroyed still says "activated", when only the widgets below the window remain.
    for (QComboBox* list : {ComboBox1, ComboBox2})
        connect(list, &QComboBox::activated, StringGrid1,
                [grid = StringGrid1] { grid->setFocus(Qt::OtherFocusReason); });
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, guarded(&TForm1::ComboBox1Change));
    connect(gridOptions_, &GridOptionsRow::changed, this,
            [this] { runGuarded([this] { settings_.writeGridOptions(gridOptions_->options()); }); });
    // A Run all's figures belong to the search and the options it ran with.
    connect(gridOptions_, &GridOptionsRow::changed, scenario_, &ScenarioPanel::clearRuns);
    connect(ComboBox1, &QComboBox::currentIndexChanged, scenario_, &ScenarioPanel::clearRuns);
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
        connect(push, &QPushButton::clicked, this, [this, push] { runGuarded([&] { bbPushSearchClick(push); }); });

    StringGrid1->setDrawCellHandler([this](CellCanvas& canvas, int row, int col, const QRect& rect) {
        // A cell that cannot be drawn is left as it was.
        try {
            StringGrid1DrawCell(canvas, col, row, rect);
        } catch (...) {
        }
    });
    StringGrid1->setBlockColourHandler([this](int row, int col, int cells) -> QRgb {
        try {
            return results_->blockColour(row, col, cells);
        } catch (...) {
            return QColor(Qt::white).rgb();
        }
    });
    StringGrid1->setSelectCellHandler([this](int row, int col, bool& canSelect) {
        runGuarded([&] { StringGrid1SelectCell(col, row, canSelect); });
    });
    StringGrid1->setMouseMoveHandler([this](Qt::KeyboardModifiers shift, int x, int y) {
        // The information strip keeps its text when it cannot be worked out.
        try {
            StringGrid1MouseMove(shift, x, y);
        } catch (...) {
        }
    });
    // The view's zoom goes through the cell size field, whose handler records the size.
    connect(StringGrid1, &CellGrid::cellSizeRequested, SECellWidth, &QSpinBox::setValue);

    // The grid and the size fields follow the document.
    connect(document_.get(), &MapDocument::changed, this, [this](const kestrow::TWorkspaceChange& change) {
        StringGrid1->showChange(change, MapInfo().Height, MapInfo().Width);
    });
    connect(document_.get(), &MapDocument::sizeAdopted, this, &TForm1::adoptMapSize);
    connect(document_.get(), &MapDocument::mapOpened, StatusBarHits, &HintLine::showNote);
    connect(document_.get(), &MapDocument::mapOpened, this, [this] { runGuarded([this] { fitSmallMap(); }); });
    connect(document_.get(), &MapDocument::openStopped, StatusBarHits, &HintLine::showNote);
    connect(document_.get(), &MapDocument::mapNoteChanged, StatusBarHits, &HintLine::showNote);
    connect(scenario_, &ScenarioPanel::problemPlaced, this, guarded(&TForm1::bbMoveSearchClick));
    // The search a chosen problem asked for fills its row when it ends.
    connect(results_, &ResultView::searchShown, scenario_, &ScenarioPanel::takeSearch);
    connect(scenario_, &ScenarioPanel::problemBlocked, this, [this](const QString& note) {
        results_->showNote(note);
        StatusBarHits->showMessage(note);
    });

    // The about panel's links follow the pointer and open on a click.
    watchMouse(LabelMail, [this] { runGuarded([this] { LabelMailMouseMove(); }); },
               [this] { runGuarded([this] { LabelMailClick(); }); });
    watchMouse(LabelURL, [this] { runGuarded([this] { LabelURLMouseMove(); }); },
               [this] { runGuarded([this] { LabelURLClick(); }); });
    watchMouse(Panel4, [this] { runGuarded([this] { Panel4MouseMove(); }); });
}

void TForm1::connectMenu() {
    // The menu does what the buttons do: a click on the button runs its handler.
    const std::pair<QAction*, QAbstractButton*> buttons[] = {
        {menu_.open, bbOpen},         {menu_.saveAs, bbSave},          {menu_.saveXsb, Button5},
        {menu_.clearAll, bbClear},    {menu_.resetMap, bbReset},       {menu_.random, bbRandom},
        {menu_.randomWall, bbRandomWall}, {menu_.moveSearch, bbMoveSearch}, {menu_.pushSearchBP, bbPushSearch},
        {menu_.pushSearchBM, BitBtn1}, {menu_.tools[0], sbClear}, {menu_.tools[1], sbWall},
        {menu_.tools[2], sbSokoban},  {menu_.tools[3], sbBox},        {menu_.tools[4], sbTarget},
    };
    for (const auto& [action, button] : buttons) connect(action, &QAction::triggered, button, &QAbstractButton::click);
    // The tool entries show the tool that is down, whichever way it was chosen.
    for (size_t i = 0; i < menu_.tools.size(); ++i) {
        QAction* action = menu_.tools[i];
        action->setChecked(PaintTools->buttons().at(int(i))->isChecked());
        connect(PaintTools->buttons().at(int(i)), &QAbstractButton::toggled, action, [action](bool down) {
            if (down) action->setChecked(true);
        });
    }

    // The entries of the parts' own commands.
    MapDocument* document = document_.get();
    connect(menu_.save, &QAction::triggered, this, [this, document] { runGuarded([&] { document->save(); }); });
    connect(menu_.savePicture, &QAction::triggered, this, [this] { runGuarded([&] { results_->pictures().savePicture(); }); });
    connect(menu_.saveSolution, &QAction::triggered, this, [this, document] { runGuarded([&] { document->saveSolution(); }); });
    connectLevelMenu(menu_, *document);
    connect(document, &MapDocument::commandNote, StatusBarHits, &HintLine::showNote);
    connect(menu_.quit, &QAction::triggered, this, &QWidget::close);
    connect(document, &MapDocument::recentFilesChanged, this, [this, document](const QStringList& files) {
        fillRecentMenu(menu_.recent, files, [document](const QString& path) { document->openRecent(path); });
    });
    connectViewMenu(menu_, StringGrid1, *document_);
    // A map shown whole below a pixel a cell says so (the cell size field keeps the size chosen),
    // until the view shows cells again.
    auto wholeMapNote = std::make_shared<QString>();
    connect(menu_.fitMap, &QAction::triggered, this, [this, wholeMapNote] {
        if (const int cells = StringGrid1->cellsPerPixel()) {
            *wholeMapNote = QStringLiteral("The whole map: %1 x %1 cells a pixel; zoom in for cells").arg(cells);
            StatusBarHits->showNote(*wholeMapNote);
        }
    });
    connect(StringGrid1, &CellGrid::viewMoved, this, [this, wholeMapNote] {
        if (wholeMapNote->isEmpty() || StringGrid1->cellsPerPixel()) return;
        if (StatusBarHits->note() == *wholeMapNote) StatusBarHits->showNote(document_->mapNote());
        wholeMapNote->clear();
    });
    connect(menu_.legend, &QAction::toggled, legend_, &QWidget::setVisible);
    connect(menu_.overview, &QAction::toggled, overview_, &MapOverview::setWanted);
    // The entry follows the list, whichever way it was shown or closed.
    connect(menu_.scenarioList, &QAction::triggered, scenario_, &ScenarioPanel::setListShown);
    connect(scenario_, &ScenarioPanel::listChanged, menu_.scenarioList, [this] {
        menu_.scenarioList->setEnabled(scenario_->hasScenario());
        menu_.scenarioList->setChecked(scenario_->isVisibleTo(this));
    });
    connect(menu_.about, &QAction::triggered, this, [this] { showAboutBox(seams_, this); });
    connect(menu_.keys, &QAction::triggered, this, [this] { newKeysDialog(this, menu_.bar)->show(); });
    connect(menu_.guide, &QAction::triggered, this, [this] { newGuideDialog(this)->show(); });

    // Long work locks the map's commands; Esc stops it.
    (new CommandLock(*runner_, StatusBarHits, this))->setCommands(lockedCommands());
}

std::vector<QObject*> TForm1::lockedCommands() {
    std::vector<QObject*> locked = {bbOpen,    SEMapWidth, SEMapHeight, bbRandom,     bbRandomWall, bbClear,
                                    bbReset,   bbMoveSearch, bbPushSearch, BitBtn1,   sbClear,      sbWall,
                                    sbSokoban, sbBox,      sbTarget,    comparison_->compareAllButton(),
                                    comparison_->compareButton(), scenario_->table(), scenario_->runAllButton(),
                                    results_->pictures().saveButton()};
    for (const std::vector<QObject*>& entries : {menu_.mapCommands(), player_->mapCommands(), solving_->mapCommands()})
        locked.insert(locked.end(), entries.begin(), entries.end());
    return locked;
}

void TForm1::disconnectHandlers() {
    // Closing controls still send signals and events on their way out (a list or a field
    // losing the focus finishes its edit); none of them may reach a handler any more.
    qDeleteAll(findChildren<QObject*>(QStringLiteral("MouseWatch")));
    for (QObject* control : findChildren<QObject*>()) QObject::disconnect(control, nullptr, this, nullptr);
    document_->disconnect(this);
    StringGrid1->setDrawCellHandler({});
    StringGrid1->setSelectCellHandler({});
    StringGrid1->setMouseMoveHandler({});
    StringGrid1->setBlockColourHandler({});
}
