/*
 * Drives the shown window with a long run of random user events, all drawn from one seeded
 * generator, and checks the map's invariants after each one. The constructor first fills a folder
 * with good maps, bad maps and read-only targets, then opens the window with seams in place: error
 * boxes are only counted, and a file dialog returns FAnswer once and clears it. Run picks events
 * by weight and sometimes makes settings saves fail during an event. After each event it lets
 * pending work settle, then Check records faults, and the first fault ends the run. Saved maps
 * join FGoodMaps, so later Open Map events can pick them.
 */
#include "WindowSoak.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "BadMapFiles.h"
#include "BuildTreeFolder.h"
#include "CellGrid.h"
#include "FormControls.h"
#include "FormatExample.h"
#include "LevelSolving.h"
#include "SaveFaultForTests.h"
#include "MapDocument.h"
#include "ResultView.h"
#include "ShownCells.h"
#include "WorkProgressBar.h"
#include "WorkRunner.h"
#include "UnitMain.h"
#include "UnprivilegedUser.h"

namespace soak {

namespace {

// A file that cannot be opened is left unwritten and no error is raised; the later checks show the
// effect.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The path is encoded with the file system's encoding before it is handed to testuser::SetMode.
void SetMode(const QString& path, mode_t mode) { testuser::SetMode(QFile::encodeName(path).toStdString(), mode); }

void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The rectangle comes from the spin box's own style, so the click lands on that arrow's centre
// whatever style is in use.
QPoint ArrowOf(QSpinBox* spin, bool up) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    option.frame = true;
    const QStyle::SubControl arrow = up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center();
}

// X is compared with the height and Y with the width, so X is the row. On a 12 wide, 9 high map
// (3, 11) passes, (-1, -1) passes as unset, and (-1, 5) fails.
bool OnMapOrUnset(TPoint p, int32_t width, int32_t height) {
    return (p.X == -1 && p.Y == -1) || (p.X >= 0 && p.Y >= 0 && p.X < height && p.Y < width);
}

// The grid must have exactly height rows of width entries each; a row of any other length fails.
template <class Grid>
bool HasShape(const Grid& grid, int32_t width, int32_t height) {
    if (grid.size() != size_t(height)) return false;
    for (const auto& row : grid)
        if (row.size() != size_t(width)) return false;
    return true;
}

}  // namespace

// Name labels faults, Weight is the event's share of the weighted draw in OneEvent, and Run is the
// member that performs the event.
struct TWindowSoak::TEvent {
    const char* Name;
    int Weight;
    void (TWindowSoak::*Run)();
};

// Files are written before the window opens, because the window is given FFolder as its program
// folder.
TWindowSoak::TWindowSoak(uint32_t seed, const QString& folder) : FRandom(seed), FFolder(folder) {
    PrepareFiles();
    OpenWindow();
}

// The window goes first, so nothing it does on the way out can find the folder changed; then the
// locked folder is opened up again.
TWindowSoak::~TWindowSoak() {
    FForm.reset();
    // Folders the plain user could not write are opened up again, so they can be removed.
    SetMode(QDir(FFolder).filePath("locked"), 0755);
}

void TWindowSoak::PrepareFiles() {
    // The plain user reaches the folder and saves good maps into maps/.
    const QDir root(FFolder);
    // 0777 lets the plain user, taken on in SaveMap and SaveXsb, reach the folder and write in it.
    SetMode(FFolder, 0777);
    MarkAsBuildTree(FFolder);
    root.mkpath("maps");
    root.mkpath("locked");
    SetMode(root.filePath("maps"), 0777);

    WriteBytes(root.filePath("maps/example.map"), QByteArray::fromStdString(formatexample::kMapFile));
    // Digits 2 to 9 in the cells, and points off the map, which open unset.
    QByteArray digits = "[MapData]\r\nMapWidth=12\r\nMapHeight=9\r\nSokoPosX=3\r\nSokoPosY=40\r\nBoxPosX=2\r\n"
                        "BoxPosY=2\r\nTargetPosX=8\r\nTargetPosY=11\r\nMap=";
    // One character per cell, 12 × 9 = 108 in all, from the repeating pattern (i * 7) % 10.
    for (int i = 0; i < 12 * 9; ++i) digits += char('0' + (i * 7) % 10);
    WriteBytes(root.filePath("maps/digits.map"), digits + "\r\n");
    // A level of three boxes, to be played on.
    WriteBytes(root.filePath("maps/level.xsb"), "##########\n#        #\n# $  #   #\n#  @ $ . #\n# $  #   #\n"
                                                "#   . .  #\n#        #\n##########\nTitle: Three boxes\n");
    // OpenMap draws from this list, and SaveMap adds each new file it writes.
    FGoodMaps = {root.filePath("maps/example.map"), root.filePath("maps/digits.map"), root.filePath("maps/level.xsb")};

    // Each bad entry becomes a file holding its text or a folder with a map's name; its path is
    // kept either way, so OpenMap also tries to open folders.
    for (const badmaps::TBadMapFile& bad : badmaps::BadMapFiles()) {
        const QString path = root.filePath(QString("maps/bad-") + bad.Name);
        if (bad.Kind == badmaps::TBadMapFile::kFile) WriteBytes(path, QByteArray::fromStdString(bad.Text));
        if (bad.Kind == badmaps::TBadMapFile::kFolder) root.mkpath(path);
        FBadMaps.push_back(path);
    }

    // Read-only targets in a writable folder, and a writable one in a read-only folder.
    for (const char* name : {"maps/readonly.map", "maps/readonly.xsb"}) {
        // Each of the two files is written first and only then made 0444, because the write would
        // fail on a read-only file.
        WriteBytes(root.filePath(name), "kept\r\n");
        SetMode(root.filePath(name), 0444);
    }
    // The file is made writable before its folder becomes 0555, so a save to it must write in
    // place and cannot replace the file.
    WriteBytes(root.filePath("locked/inplace.map"), "");
    SetMode(root.filePath("locked/inplace.map"), 0666);
    SetMode(root.filePath("locked"), 0555);
}

void TWindowSoak::OpenWindow() {
    WindowSeams seams;
    seams.programFolder = FFolder;
    seams.showError = [this](QWidget*, const QString&) { ++FFigures.ErrorsShown; };
    // std::exchange hands out the prepared answer and leaves an empty string behind, so an
    // unexpected second dialog gets an empty answer.
    seams.askFileName = [this](QWidget*, const FileDialogRequest&) { return std::exchange(FAnswer, QString()); };
    seams.openUrl = [](const QUrl&) {};
    FForm = std::make_unique<TForm1>(std::move(seams));
    // The document's random maps are drawn from the soak's generator, so they follow the seed as
    // well.
    FForm->document().seedRandom(FRandom());
    // A solve ends well within the wait for work (20 s), found or not.
    FForm->solving().setTimeLimit(2);
    FForm->show();
    QCoreApplication::processEvents();
}

// Uniform over 0 to n - 1; n must be at least 1.
int TWindowSoak::Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

// Below(100) gives 0 to 99, so Chance(3) is true for 3 values of 100.
bool TWindowSoak::Chance(int percent) { return Below(100) < percent; }

void TWindowSoak::Run(int64_t events) {
    // The loop stops at the first fault, so the list names the event that broke the window instead
    // of the faults that follow from it.
    for (int64_t i = 0; i < events && FFigures.Faults.empty(); ++i) OneEvent();
}

void TWindowSoak::OneEvent() {
    static const TEvent kEvents[] = {
        {"click on the grid", 20, &TWindowSoak::ClickGrid},
        {"drag on the grid", 8, &TWindowSoak::DragGrid},
        {"keys on the grid", 6, &TWindowSoak::GridKeys},
        {"pointer over the grid", 4, &TWindowSoak::MoveOverGrid},
        {"typed size", 6, &TWindowSoak::TypeSize},
        {"stepped size", 6, &TWindowSoak::StepSize},
        {"list change", 5, &TWindowSoak::ChangeList},
        {"button", 10, &TWindowSoak::PressButton},
        {"search", 12, &TWindowSoak::Search},
        {"Save Map", 2, &TWindowSoak::SaveMap},
        {"Save AS XSB", 2, &TWindowSoak::SaveXsb},
        {"Open Map", 3, &TWindowSoak::OpenMap},
        {"typing into the memo", 1, &TWindowSoak::TypeIntoMemo},
        {"closing and reopening", 1, &TWindowSoak::CloseAndReopen},
        {"undo or redo", 6, &TWindowSoak::UndoOrRedo},
        {"commands during a long search", 2, &TWindowSoak::OverlappingSearch},
        {"play commands", 3, &TWindowSoak::PlayCommands},
    };
    // The weights sum to 97. A pick of 30 passes the grid click (30 - 20 = 10) and the drag (10 -
    // 8 = 2), and then 2 < 6 chooses the grid keys.
    int total = 0;
    for (const TEvent& event : kEvents) total += event.Weight;
    int pick = Below(total);
    const TEvent* chosen = &kEvents[0];
    for (const TEvent& event : kEvents) {
        if (pick < event.Weight) {
            chosen = &event;
            break;
        }
        pick -= event.Weight;
    }
    // Now and then a settings save fails (a full disk, say) during the event.
    std::optional<kestrow::test_seam::TScopedSaveHook> failing;
    // The hook lives only while the event itself runs: it is reset before pending events are
    // processed, so deferred work saves normally.
    if (Chance(3)) failing.emplace(kestrow::test_seam::FailSavesAfter(0, ENOSPC));
    (this->*chosen->Run)();
    failing.reset();
    QCoreApplication::processEvents();  // deferred errors, repaints
    ++FFigures.EventsRun;
    // Check runs after pending events are processed, so deferred handlers have already changed the
    // map.
    Check(chosen->Name);
}

void TWindowSoak::Fault(const char* eventName, const std::string& what) {
    // The number is the count of events completed so far, which Check sees after that count has
    // gone up and WaitForWorkEnd sees before it.
    FFigures.Faults.push_back("event " + std::to_string(FFigures.EventsRun) + " (" + eventName + "): " + what);
}

void TWindowSoak::Check(const char* eventName) {
    const TForm1& form = *FForm;
    const int32_t width = form.MapInfo().Width, height = form.MapInfo().Height;
    // A size outside 8 to 1000 ends the check at once, because the shape checks would only repeat
    // it; every later check records its own fault and the checks go on.
    if (width < 8 || width > 1000 || height < 8 || height > 1000)
        return Fault(eventName, "map size " + std::to_string(width) + " x " + std::to_string(height));
    if (!HasShape(form.MapInfo().Map, width, height)) Fault(eventName, "MapInfo.Map lacks the map's shape");
    if (!HasShape(ShownCells(form), width, height)) Fault(eventName, "the shown cells lack the map's shape");
    if (!HasShape(form.Searched().Cells, width, height)) Fault(eventName, "Searched.Cells lacks the map's shape");
    if (Controls(form).StringGrid1->columnCount() != width || Controls(form).StringGrid1->rowCount() != height)
        Fault(eventName, "the grid shows another size than the map's");
    const struct { const char* name; TPoint point; } points[] = {
        {"SokoPos", form.MapInfo().SokoPos}, {"BoxPos", form.MapInfo().BoxPos}, {"TargetPos", form.MapInfo().TargetPos}};
    for (const auto& p : points)
        if (!OnMapOrUnset(p.point, width, height))
            Fault(eventName, std::string(p.name) + " (" + std::to_string(p.point.X) + ", " + std::to_string(p.point.Y) +
                                 ") is neither unset nor on the map");
}

QString TWindowSoak::SizeText(int minimum, int maximum) {
    // Mostly small maps, so that the run stays quick; now and then a large one, and text that
    // is out of range or no number at all.
    const int roll = Below(100);
    // With the width's range of 8 to 1000: below 70 gives 8 to 40, 70 to 87 gives 8 to 120, 88 and
    // 89 give 998 to 1000, and the last ten rolls give odd text.
    if (roll < 70) return QString::number(minimum + Below(std::min(maximum, 40) - minimum + 1));
    if (roll < 88) return QString::number(minimum + Below(std::min(maximum, 120) - minimum + 1));
    if (roll < 90) return QString::number(maximum - Below(3));
    static const char* const kOdd[] = {"0", "-", "-3", "5000", "abc", "", "1e3", " 12", "99999999999", "+9"};
    return kOdd[Below(int(std::size(kOdd)))];
}

QPoint TWindowSoak::GridPixel() {
    const QWidget* view = Controls(*FForm).StringGrid1->viewport();
    // std::max keeps the argument of Below at 1 or more even for a viewport with no size.
    return {Below(std::max(1, view->width())), Below(std::max(1, view->height()))};
}

void TWindowSoak::PickTool() {
    // The play tool is found by its object name and not through Controls.
    QToolButton* tools[] = {Controls(*FForm).sbClear,  Controls(*FForm).sbWall,   Controls(*FForm).sbSokoban,
                            Controls(*FForm).sbBox,    Controls(*FForm).sbTarget, FForm->findChild<QToolButton*>("sbPlay")};
    tools[Below(int(std::size(tools)))]->click();
}

void TWindowSoak::ClickGrid() {
    if (Chance(60)) PickTool();
    QTest::mouseClick(Controls(*FForm).StringGrid1->viewport(), Qt::LeftButton, {}, GridPixel());
}

void TWindowSoak::DragGrid() {
    // The tool is always chosen again, so every drag runs with a tool picked at random.
    PickTool();
    QWidget* view = Controls(*FForm).StringGrid1->viewport();
    QPoint at = GridPixel();
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    const int steps = 1 + Below(12);
    for (int i = 0; i < steps; ++i) {
        at += QPoint(Below(41) - 20, Below(41) - 20);
        // Each move event is built by hand so that the left button counts as held. Steps move up
        // to 20 pixels on each axis and may leave the viewport.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
}

void TWindowSoak::GridKeys() {
    if (Chance(40)) PickTool();
    static const Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,  Qt::Key_Down,
                                    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_A};
    Controls(*FForm).StringGrid1->setFocus();
    const int presses = 1 + Below(6);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(Controls(*FForm).StringGrid1, kKeys[Below(int(std::size(kKeys)))],
                        Chance(20) ? Qt::ControlModifier : Qt::NoModifier);
}

void TWindowSoak::MoveOverGrid() {
    QWidget* view = Controls(*FForm).StringGrid1->viewport();
    const QPoint at = GridPixel();
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

void TWindowSoak::TypeSize() {
    QSpinBox* spins[] = {Controls(*FForm).SEMapWidth, Controls(*FForm).SEMapHeight, Controls(*FForm).SECellWidth};
    QSpinBox* spin = spins[Below(3)];
    TypeInto(spin->findChild<QLineEdit*>(), SizeText(spin->minimum(), spin->maximum()));
    // Then the field is left, confirmed, or kept while the user goes on elsewhere.
    const int roll = Below(3);
    if (roll == 0) QTest::keyClick(spin, Qt::Key_Tab);
    if (roll == 1) QTest::keyClick(spin, Qt::Key_Return);
}

void TWindowSoak::StepSize() {
    QSpinBox* spins[] = {Controls(*FForm).SEMapWidth, Controls(*FForm).SEMapHeight, Controls(*FForm).SECellWidth};
    QSpinBox* spin = spins[Below(3)];
    const bool up = Chance(50);
    const int steps = 1 + Below(4);
    for (int i = 0; i < steps; ++i) {
        if (Chance(50)) {
            // Half of the steps click the arrow with the mouse; the other half use the keys,
            // mostly single steps and sometimes page steps.
            QTest::mouseClick(spin, Qt::LeftButton, {}, ArrowOf(spin, up));
        } else {
            spin->setFocus();
            QTest::keyClick(spin, up ? (Chance(80) ? Qt::Key_Up : Qt::Key_PageUp) : (Chance(80) ? Qt::Key_Down : Qt::Key_PageDown));
        }
    }
}

void TWindowSoak::ChangeList() {
    QComboBox* combo = Chance(50) ? Controls(*FForm).ComboBox1 : Controls(*FForm).ComboBox2;
    const int roll = Below(3);
    if (roll == 0) {
        combo->setFocus();
        QTest::keyClick(combo, Chance(50) ? Qt::Key_Down : Qt::Key_Up);
    } else if (roll == 1) {
        // Whole entries of either list, and text that names none.
        static const char* const kTexts[] = {"(4 Dir) Breadth-First Search", "(4 Dir) A* H=dx+dy",
                                             "(8 Dir) Breadth-First Search", "Breadth-First Search",
                                             "A* H=dx+dy", "(8", "A*", "", "Dijkstra"};
        TypeInto(combo->lineEdit(), kTexts[Below(int(std::size(kTexts)))]);
    } else {
        // The index runs from -1 to count - 1, so -1 leaves the list with no entry chosen.
        combo->setCurrentIndex(Below(combo->count() + 1) - 1);  // from the program: no change event
    }
}

void TWindowSoak::PressButton() {
    QPushButton* buttons[] = {Controls(*FForm).bbRandom, Controls(*FForm).bbRandomWall, Controls(*FForm).bbClear, Controls(*FForm).bbReset};
    buttons[Below(4)]->click();
}

void TWindowSoak::Search() {
    // Points first, often enough that most searches run.
    if (Chance(50)) Controls(*FForm).bbRandom->click();
    // The expected outcome is judged from the map after the optional random placement, before the
    // button is clicked.
    const TMapData& map = FForm->MapInfo();
    auto placed = [](TPoint p) { return p.X >= 0 && p.Y >= 0; };
    // A search runs when its points are placed and its list names an algorithm.
    auto chosen = [](const QComboBox* list) {
        const int entry = TForm1::comboItemIndex(list);
        return entry >= 0 && entry < list->count();
    };
    const int which = Below(3);
    if (which == 0) {
        // The count goes up only when the click should start a search, so SearchesRun is a
        // prediction from the preconditions and not a count of searches that finished.
        if (placed(map.SokoPos) && placed(map.TargetPos) && chosen(Controls(*FForm).ComboBox1)) ++FFigures.SearchesRun;
        Controls(*FForm).bbMoveSearch->click();
        return;
    }
    if (placed(map.SokoPos) && placed(map.BoxPos) && placed(map.TargetPos) && chosen(Controls(*FForm).ComboBox2))
        ++FFigures.SearchesRun;
    (which == 1 ? Controls(*FForm).bbPushSearch : Controls(*FForm).BitBtn1)->click();
}

void TWindowSoak::SaveMap() {
    const QDir root(FFolder);
    const int roll = Below(10);
    if (roll < 5) {
        // Rolls 0 to 2 save to a.map and rolls 3 and 4 save to "maps/b"; roll 5 aims at the
        // read-only map, 6 and 7 at the file in the locked folder, 8 at a folder that does not
        // exist, and 9 cancels.
        const QString path = root.filePath(roll < 3 ? "maps/a.map" : "maps/b");  // the second gets ".map"
        FAnswer = path;
        Controls(*FForm).bbSave->click();
        const QString saved = path.endsWith(".map") ? path : path + ".map";
        // Only a file that now exists is added, and only once, so a failed save never puts a
        // missing path into the open list.
        if (QFile::exists(saved) && std::find(FGoodMaps.begin(), FGoodMaps.end(), saved) == FGoodMaps.end())
            FGoodMaps.push_back(saved);
        return;
    }
    if (roll < 8) {
        // As a user without root: refused over a read-only file, written in place in a read-only folder.
        FAnswer = root.filePath(roll == 5 ? "maps/readonly.map" : "locked/inplace.map");
        // The scoped user lasts until the return, so only this save runs without root.
        const testuser::TAsUnprivilegedUser plain;
        Controls(*FForm).bbSave->click();
        return;
    }
    FAnswer = roll == 8 ? root.filePath("no-such-folder/x.map") : QString();
    Controls(*FForm).bbSave->click();
}

void TWindowSoak::SaveXsb() {
    const QDir root(FFolder);
    const int roll = Below(4);
    if (roll == 0) {
        FAnswer = root.filePath("maps/readonly.xsb");
        const testuser::TAsUnprivilegedUser plain;
        Controls(*FForm).Button5->click();
        return;
    }
    // A folder where the level should go, a good name (".xsb" added), or a cancelled dialog.
    FAnswer = roll == 1 ? root.filePath("maps/bad-folder.map") : roll == 2 ? root.filePath("maps/level") : QString();
    Controls(*FForm).Button5->click();
}

void TWindowSoak::OpenMap() {
    const int roll = Below(10);
    // Five rolls in ten open a good map, four open a bad one, and one cancels the dialog.
    if (roll < 5) FAnswer = FGoodMaps[size_t(Below(int(FGoodMaps.size())))];
    else if (roll < 9) FAnswer = FBadMaps[size_t(Below(int(FBadMaps.size())))];
    else FAnswer.clear();
    Controls(*FForm).bbOpen->click();
    // Opening runs as background work, so the event waits for it before Check reads the map.
    WaitForWorkEnd("Open Map");
}

void TWindowSoak::TypeIntoMemo() {
    Controls(*FForm).Memo1->setFocus();
    QTest::keyClicks(Controls(*FForm).Memo1, "lurd");
    QTest::keyClick(Controls(*FForm).Memo1, Qt::Key_Backspace);
}

void TWindowSoak::UndoOrRedo() {
    // Now and then a run of them, back through several steps.
    const int times = Chance(20) ? 1 + Below(5) : 1;
    QAction* action = Chance(60) ? FForm->menu().undo : FForm->menu().redo;
    for (int i = 0; i < times; ++i) action->trigger();
}

void TWindowSoak::PlayCommands() {
    // Moves pasted (legal or not, now and then not moves at all), copied, and the level restarted;
    // the level solved (within the short limit the soak gives it) and its dead squares shown or hidden.
    static const char* const kTexts[] = {"r", "RRurD", "lldduuRR", "uuuu\nLLL", "x1", ""};
    // The clipboard is filled first, so a paste action that is picked reads this text.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(kTexts[Below(int(std::size(kTexts)))]));
    static const char* const kActions[] = {"actPasteMoves", "actCopyMoves", "actRestart", "actSolveLevel", "actDeadSquares"};
    FForm->findChild<QAction*>(kActions[Below(int(std::size(kActions)))])->trigger();
    WaitForWorkEnd("play commands");
}

void TWindowSoak::CloseAndReopen() {
    // Sometimes in the middle of an edit.
    if (Chance(50)) {
        QLineEdit* fields[] = {Controls(*FForm).SEMapWidth->findChild<QLineEdit*>(), Controls(*FForm).SECellWidth->findChild<QLineEdit*>(),
                               Controls(*FForm).ComboBox1->lineEdit(), Controls(*FForm).ComboBox2->lineEdit()};
        TypeInto(fields[Below(4)], Chance(50) ? "5" : "(8");
    }
    FForm.reset();
    // Pending events run after the window is destroyed and before the new one is made.
    QCoreApplication::processEvents();
    OpenWindow();
}

bool TWindowSoak::SearchRunning() const { return FForm->runner().busy(); }

void TWindowSoak::WaitForWorkEnd(const char* eventName) {
    QElapsedTimer clock;
    clock.start();
    while (SearchRunning() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (SearchRunning()) Fault(eventName, "the work still runs after 20 s");
}

void TWindowSoak::OverlappingSearch() {
    static const char kName[] = "commands during a long search";
    // A map big enough that its searches outlast the window's wait for them.
    if (FForm->MapInfo().Width * FForm->MapInfo().Height < 250 * 250) {
        Controls(*FForm).SEMapWidth->setValue(250 + Below(150));
        Controls(*FForm).SEMapHeight->setValue(250 + Below(150));
    }
    Controls(*FForm).bbRandom->click();
    if (Chance(50)) {
        Controls(*FForm).ComboBox2->setCurrentIndex(0);  // breadth-first
        // Index and edit text are both set, so they name the same entry, breadth-first search.
        Controls(*FForm).ComboBox2->setEditText(Controls(*FForm).ComboBox2->itemText(0));
        Controls(*FForm).BitBtn1->click();
    } else {
        FForm->findChild<QPushButton*>(QStringLiteral("bbCompareAll"))->click();
    }
    // If the search has already ended, there is nothing to overlap, and the event is not counted.
    if (!SearchRunning()) return;
    ++FFigures.SearchesOverlapped;
    // The revision and the map are recorded, so any edit that goes through while the search runs
    // can be found afterwards.
    const uint64_t revision = FForm->document().workspace().Revision();
    const TMapData map = FForm->MapInfo();
    switch (Below(5)) {
    case 0:  // another search, by button, menu and directly
        Controls(*FForm).bbMoveSearch->click();
        FForm->menu().compareAll->trigger();
        FForm->results().search(kestrow::TSearchKind::Push, 0, false);
        break;
    case 1:  // edits, by the grid, buttons, the menu and a size field
        ClickGrid();
        DragGrid();
        PressButton();
        UndoOrRedo();
        Controls(*FForm).SEMapWidth->setValue(Controls(*FForm).SEMapWidth->value() + 1);
        break;
    case 2:
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        break;
    case 3:
        FForm->runner().progressBar()->findChild<QPushButton*>(QStringLiteral("bbCancelSearch"))->click();
        break;
    default:  // closing stops the search at once
        CloseAndReopen();
        return;
    }
    QCoreApplication::processEvents();
    // The fault is raised only while the search still runs; after a cancel, edits are allowed
    // again.
    if (SearchRunning() && (FForm->document().workspace().Revision() != revision || FForm->MapInfo().Map != map.Map))
        return Fault(kName, "the map changed while a search ran");
    // Cancelling here keeps a search that is still running from going on into the next event.
    FForm->runner().cancel();
    WaitForWorkEnd(kName);
}

}  // namespace soak
