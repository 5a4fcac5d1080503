// The window on a 1000 x 1000 map at cell size 2: start-up to a shown window, a full
// repaint of the grid, Random Wall, Clear All, a resize from 1000 to 999 columns, the search
// commands, Compare All and how alive the window stays while it runs, a step of the path's
// playback and of the search's spread, saving the picture, and the file commands on the
// largest files (with the next level of a collection of 1000 x 1000 levels, and a level of a box
// on every one of its 996,002 goals) with the time each keeps the window's thread.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <QPaintEvent>
#include <QSlider>

#include "PanelStatusBar.h"
#include "PictureSaver.h"
#include "PlayerBar.h"

#include "BigMapFolder.h"
#include "CellGrid.h"
#include "ComparisonPanel.h"
#include "FormControls.h"
#include "LevelPlayer.h"
#include "MapDocument.h"
#include "MapFile.h"
#include "MapOverview.h"
#include "RandomMaps.h"
#include "ResultView.h"
#include "WorkProgressBar.h"
#include "WorkRunner.h"
#include "TestMaps.h"
#include "UnitMain.h"

namespace {

using kestrow::SaveMapFile;

std::unique_ptr<TForm1> ShownWindow(BigMapFolder& place) {
    auto form = std::make_unique<TForm1>(place.Seams());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return form;
    QCoreApplication::processEvents();
    return form;
}

void Repaint(TForm1& form) { Controls(form).StringGrid1->viewport()->repaint(); }

// Searches and opening a file run on a worker thread: lets the events run until the last one has shown.
void WaitForWork(TForm1& form) {
    while (form.runner().busy()) QTest::qWait(1);
}

void BM_StartUpToShownWindow(benchmark::State& state) {
    BigMapFolder place;
    for (auto _ : state) {
        auto form = ShownWindow(place);
        Repaint(*form);
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (place.errors) state.SkipWithError("the window reported an error");
}

// One shown window for the commands below. A benchmark with an argument of 1 runs on a window
// the size of a full-HD screen, where the grid shows about 600 x 300 cells of size 2.
template <class Command>
void OnBigMap(benchmark::State& state, Command command) {
    BigMapFolder place;
    auto form = ShownWindow(place);
    if (state.range(0) == 1) {
        form->resize(1920, 1050);
        QCoreApplication::processEvents();
    }
    state.counters["grid_cells_shown"] = double(Controls(*form).StringGrid1->viewport()->width() / 3) *
                                         double(Controls(*form).StringGrid1->viewport()->height() / 3);
    if (form->MapInfo().Width != 1000 || form->MapInfo().Height != 1000) {
        state.SkipWithError("the window did not open the big map");
        return;
    }
    for (auto _ : state) command(state, *form);
    if (place.errors) state.SkipWithError("the window reported an error");
}

void BM_FullRepaint(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) { Repaint(form); });
}

// Fit Map to Window on the 1000 x 1000 map: the whole map a pixel for each block of cells, the
// full view painted.
void BM_FitWholeMapRepaint(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) {
        Controls(form).StringGrid1->fitMap();
        Repaint(form);
    });
}

// The overview's picture of the 1000 x 1000 map drawn again, as after an edit.
void BM_OverviewRedraw(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) { form.findChild<MapOverview*>()->redraw(); });
}

void BM_RandomWall(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) {
        form.bbRandomWallClick();
        Repaint(form);
    });
}

void BM_ClearAll(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) {
        form.bbClearClick();
        Repaint(form);
    });
}

void BM_Resize1000To999Columns(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) {
        Controls(form).SEMapWidth->setValue(999);
        Repaint(form);
        s.PauseTiming();
        Controls(form).SEMapWidth->setValue(1000);
        s.ResumeTiming();
    });
}

// Each keystroke of typing a number into a spin box's field, after selecting all of it, and the
// Enter that applies it, with what the user then sees drawn; the slowest key is the counter
// "worst_key_ms".
void TypeInto(benchmark::State& state, TForm1& form, QSpinBox* spin, const char* text) {
    QLineEdit* field = spin->findChild<QLineEdit*>();
    field->setFocus();
    field->selectAll();
    double worst = 0;
    const std::string keys = std::string(text) + '\r';
    for (char key : keys) {
        const auto t0 = std::chrono::steady_clock::now();
        if (key == '\r') QTest::keyClick(field, Qt::Key_Return);
        else QTest::keyClick(field, key);
        form.repaint();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_key_ms"] = std::max(worst, state.counters["worst_key_ms"].value);
}

// "1000" typed over the width 1000: the width applies once, at the Enter.
void BM_TypeMapWidth1000(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) { TypeInto(s, form, Controls(form).SEMapWidth, "1000"); });
}

void BM_TypeMapHeight1000(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) { TypeInto(s, form, Controls(form).SEMapHeight, "1000"); });
}

// "60" typed over the cell size 2: the size 60 applies at the Enter.
void BM_TypeCellSize60(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) {
        TypeInto(s, form, Controls(form).SECellWidth, "60");
        s.PauseTiming();
        Controls(form).SECellWidth->setValue(2);
        form.repaint();
        s.ResumeTiming();
    });
}

// One step of the cell size's arrow, up and back down, each with its save and its drawing.
void BM_StepCellSize(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) {
        Controls(form).SECellWidth->stepUp();
        form.repaint();
        Controls(form).SECellWidth->stepDown();
        form.repaint();
    });
}

// The man at (1, 1), the end point at (998, 998) and the box where asked, painted with the
// tools as a user does.
void PlacePoints(TForm1& form, TPoint box) {
    const FormControls controls(form);
    bool canSelect = true;
    const auto paint = [&](QToolButton* tool, TPoint at) {
        tool->click();
        form.StringGrid1SelectCell(at.Y, at.X, canSelect);
    };
    paint(controls.sbSokoban, {1, 1});
    paint(controls.sbTarget, {998, 998});
    if (box.X >= 0) paint(controls.sbBox, box);
}

void BM_ResetMap(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) {
        s.PauseTiming();
        PlacePoints(form, {-1, -1});
        form.bbMoveSearchClick();  // a result over the whole map
        WaitForWork(form);
        s.ResumeTiming();
        form.bbResetClick();
        form.repaint();
    });
}

void BM_RandomPoints(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) {
        form.bbRandomClick();
        form.repaint();
    });
}

// A click on a cell with the wall tool, as the grid delivers it, and the pointer's cell information.
void BM_PaintCellAndInformation(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State&, TForm1& form) {
        QWidget* view = Controls(form).StringGrid1->viewport();
        const QPoint at = Controls(form).StringGrid1->cellRect(5, 5).center();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::mouseMove(view, at + QPoint(3, 0));
        form.repaint();
    });
}

// A search command's own work besides the search: the reset, the marking of the result, the
// panels, the memo and the repaint. The search's time is the one the command shows.
template <class Click>
void CommandOverhead(benchmark::State& state, TPoint box, Click click) {
    OnBigMap(state, [&](benchmark::State& s, TForm1& form) {
        if (s.error_occurred()) return;
        s.PauseTiming();
        if (form.MapInfo().SokoPos.X < 0) {
            form.document().seedRandom(5);
            form.bbRandomWallClick();
            PlacePoints(form, box);
        }
        s.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        click(form);
        WaitForWork(form);
        Repaint(form);
        const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        QString shown = Controls(form).StatusBar1->panelText(7);
        shown.chop(3);  // " ms"
        const double searchMs = QLocale::system().toDouble(shown);
        if (form.Searched().PathText.empty()) s.SkipWithError("no path");
        s.SetIterationTime((totalMs - searchMs) / 1000);
        s.counters["search_ms"] = searchMs;
    });
}

void BM_MoveSearchCommandBesidesTheSearch(benchmark::State& state) {
    CommandOverhead(state, {-1, -1}, [](TForm1& form) { form.bbMoveSearchClick(); });
}

void BM_PushSearchCommandBesidesTheSearch(benchmark::State& state) {
    // The box next to the man's corner, so the push search stays short.
    CommandOverhead(state, {996, 998}, [](TForm1& form) { form.bbPushSearchClick(Controls(form).bbPushSearch); });
}

// A move search's result over the random-wall map, for the playback and the spread below.
PlayerBar* ShowMoveResult(benchmark::State& state, TForm1& form) {
    if (form.MapInfo().SokoPos.X < 0) {
        form.document().seedRandom(5);
        form.bbRandomWallClick();
        PlacePoints(form, {-1, -1});
        form.bbMoveSearchClick();
        WaitForWork(form);
        form.repaint();
        if (form.Searched().PathText.empty()) state.SkipWithError("no path");
    }
    return form.findChild<PlayerBar*>("PlayerBar");
}

// Paints what has been marked for painting since, and only that, as the event loop would next.
void PaintWhatChanged(TForm1& form) { QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest); }

// Counts the grid's paint events and the pixels they cover, to show that a step paints little.
struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += double(r.width()) * r.height();
        }
        return false;
    }
    double paints = 0, pixels = 0;
};

// One step of the playback with what it repaints: the man's two cells on the grid, the letter
// marked in the memo. The path starts in view, at the man's corner; "worst_step_ms" is the
// slowest step.
void BM_ReplayStep(benchmark::State& state) {
    double worst = 0, over16 = 0;
    PaintCounter counter;
    OnBigMap(state, [&](benchmark::State& s, TForm1& form) {
        PlayerBar* player = ShowMoveResult(s, form);
        if (s.error_occurred()) return;
        Controls(form).StringGrid1->viewport()->installEventFilter(&counter);
        if (player->step() >= std::min(player->stepCount(), 250)) {
            s.PauseTiming();
            player->toStart();
            form.repaint();
            s.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double before = counter.pixels;
        player->stepForward();
        PaintWhatChanged(form);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        s.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        over16 += ms > 16;
        s.counters["worst_step_ms"] = worst;
        s.counters["steps_over_16ms"] = over16;
        s.counters["grid_pixels_painted"] = counter.pixels - before;
        s.counters["path_steps"] = player->stepCount();
    });
}

// One layer of the spread, moved up through the middle layers of the search, with the repaint
// of the cells that change; "worst_layer_ms" is the slowest layer and "cells_per_layer" the mean
// number of cells that changed.
void BM_WavefrontStep(benchmark::State& state) {
    double worst = 0, cells = 0, layers = 0, pixels = 0, over16 = 0;
    PaintCounter counter;
    OnBigMap(state, [&](benchmark::State& s, TForm1& form) {
        ShowMoveResult(s, form);
        if (s.error_occurred()) return;
        Controls(form).StringGrid1->viewport()->installEventFilter(&counter);
        auto* slider = form.findChild<QSlider*>("WavefrontSlider");
        const int deepest = slider->maximum();
        if (slider->value() >= deepest * 3 / 4 || slider->value() < deepest / 4) {
            s.PauseTiming();
            slider->setValue(deepest / 4);
            form.repaint();
            s.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double before = counter.pixels;
        slider->setValue(slider->value() + 1);
        PaintWhatChanged(form);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        s.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        over16 += ms > 16;
        pixels += counter.pixels - before;
        int at = 0;
        for (const auto& row : form.Searched().Cells)
            for (TPoint pair : row) at += pair.X == slider->value();
        cells += at;
        layers += 1;
        s.counters["worst_layer_ms"] = worst;
        s.counters["layers_over_16ms"] = over16;
        s.counters["cells_per_layer"] = cells / layers;
        s.counters["grid_pixels_per_layer"] = pixels / layers;
    });
}

// The window's thread during a command: "call_ms" until the command returns, then
// "stall_ms" the longest the thread was away from its event loop until the work the command
// started ended. The iteration's time runs to that end.
template <class Command>
void TimeOnWindowThread(benchmark::State& s, TForm1& form, Command command) {
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
    const Clock::time_point start = Clock::now();
    command();
    const double callMs = msSince(start);
    double stallMs = 0;
    while (form.runner().busy()) {
        const Clock::time_point turn = Clock::now();
        QCoreApplication::processEvents();
        stallMs = std::max(stallMs, msSince(turn));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    form.repaint();
    s.counters["call_ms"] = std::max(callMs, s.counters["call_ms"].value);
    s.counters["stall_ms"] = std::max(stallMs, s.counters["stall_ms"].value);
}

// "Save Picture..." of the 1000 x 1000 result at one pixel per cell (argument 1) and at cell
// size 15 (argument 15, 16000 x 16000 pixels, the largest picture there is).
void BM_SavePicture(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) {
        ShowMoveResult(s, form);
        if (s.error_occurred()) return;
        s.PauseTiming();
        form.findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(s.range(1) == 1 ? 0 : 1);
        Controls(form).SECellWidth->setValue(int(s.range(1) == 1 ? 2 : s.range(1)));
        s.ResumeTiming();
        TimeOnWindowThread(s, form, [&] { form.results().pictures().savePicture(); });
    });
}

// The largest files the window opens, written into the program folder once.
struct LargeFiles {
    explicit LargeFiles(const QString& folder) : dir(folder) {
        TMapData map = searchtest::RandomWalls(1000, 1000, 20, 7001);
        searchtest::Place(map, {1, 1}, {998, 998}, {500, 500});
        SaveMapFile(dir.filePath("walls.map").toStdString(), map);
        // A grid benchmark map of the largest size, and a scenario of 100,000 problems beside it.
        QByteArray grid = "type octile\nheight 1000\nwidth 1000\nmap\n";
        for (const auto& row : map.Map) {
            for (int32_t value : row) grid += value == 0 ? '@' : '.';
            grid += '\n';
        }
        Write("grid.map", grid);
        QByteArray scen = "version 1\n";
        for (int i = 0; i < 100000; ++i)
            scen += "0\tgrid.map\t1000\t1000\t1\t1\t" + QByteArray::number(998 - i % 500) + "\t998\t1500.5\n";
        Write("grid.map.scen", scen);
        // A collection near its 64 MiB bound: 60,000 levels of 30 x 30 cells.
        QByteArray level;
        for (int r = 0; r < 30; ++r) {
            QByteArray line(30, ' ');
            line[0] = line[29] = '#';
            if (r == 0 || r == 29) line.fill('#');
            if (r == 2) line[2] = '@', line[5] = '$', line[20] = '.';
            level += line + '\n';
        }
        QByteArray collection;
        collection.reserve(60000 * (level.size() + 12));
        for (int i = 0; i < 60000; ++i) collection += "; " + QByteArray::number(i + 1) + '\n' + level + '\n';
        Write("levels.xsb", collection);
        // Two levels of the largest size, for the next and the previous level.
        QByteArray large;
        for (int copy = 0; copy < 2; ++copy) {
            for (int32_t r = 0; r < 1000; ++r) {
                QByteArray line(1000, ' ');
                for (int32_t c = 0; c < 1000; ++c)
                    if (r == 0 || r == 999 || c == 0 || c == 999 || map.Map[r][c] == 0) line[c] = '#';
                if (r == 1) line[1] = '@', line[3 + copy] = '$';
                if (r == 998) line[998] = '.';
                large += line + '\n';
            }
            large += '\n';
        }
        Write("large-levels.xsb", large);
        // A box on every goal: '*' on every inner cell but the man's, in the bottom left corner,
        // and the goal two cells right of him, free, so that a push right moves one of the
        // level's other boxes.
        QByteArray full = QByteArray(1000, '#') + '\n';
        for (int32_t r = 1; r < 999; ++r) {
            QByteArray line = '#' + QByteArray(998, '*') + "#\n";
            if (r == 998) line[1] = '@', line[3] = '.';
            full += line;
        }
        Write("full-level.xsb", full + QByteArray(1000, '#') + '\n');
    }
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    /// A grid benchmark map of the largest side it may have, 4096, of 20 % random walls: 16 MB,
    /// written only for the benchmark that opens it.
    void WriteLargestGridMap() const {
        const TMapData map = searchtest::RandomWalls(kMaxGridMapSide, kMaxGridMapSide, 20, 7002);
        QByteArray grid = "type octile\nheight 4096\nwidth 4096\nmap\n";
        grid.reserve(grid.size() + kMaxGridMapSide * (kMaxGridMapSide + 1));
        for (const auto& row : map.Map) {
            for (int32_t value : row) grid += value == 0 ? '@' : '.';
            grid += '\n';
        }
        Write("grid4096.map", grid);
    }
    QString Path(const char* name) const { return dir.filePath(name); }
    QDir dir;
};

// The file commands on the largest inputs, each timed on the window's thread; the map is put
// back to the Kestrow map between iterations where the command replaced it.
// On the level of 996,002 boxes on goals: opening it, and an arrow key in play that pushes a box.
enum FileCommand {
    OpenMap, OpenGridMap, OpenCollection, OpenScenario, Save, SaveXsb, UndoRedoRandomWall, NextLevelOfLarge,
    OpenFullLevel, PushOnFullLevel, OpenLargestGridMap, UndoRedoOpenLargestGridMap
};

void BM_FileCommand(benchmark::State& state) {
    BigMapFolder place;
    auto form = ShownWindow(place);
    const LargeFiles files(place.folder.path());
    const auto command = FileCommand(state.range(0));
    const char* opened[] = {"walls.map", "grid.map", "levels.xsb", "grid.map.scen"};
    if (command == OpenLargestGridMap || command == UndoRedoOpenLargestGridMap) files.WriteLargestGridMap();
    MapDocument& document = form->document();
    document.openAsking(files.Path(command == NextLevelOfLarge   ? "large-levels.xsb"
                                   : command == PushOnFullLevel ? "full-level.xsb"
                                                                : "walls.map"));
    WaitForWork(*form);
    if (command == PushOnFullLevel) form->findChild<QToolButton*>("sbPlay")->click();
    for (auto _ : state) {
        switch (command) {
        case OpenMap: case OpenGridMap: case OpenCollection: case OpenScenario:
            TimeOnWindowThread(state, *form, [&] { document.openAsking(files.Path(opened[command])); });
            break;
        case OpenLargestGridMap:
            // Opened over the 1000 x 1000 map each time, as a user opens it over the map shown.
            state.PauseTiming();
            document.openAsking(files.Path("walls.map"));
            WaitForWork(*form);
            state.ResumeTiming();
            TimeOnWindowThread(state, *form, [&] { document.openAsking(files.Path("grid4096.map")); });
            break;
        case UndoRedoOpenLargestGridMap:
            // The opening's step taken back to the 1000 x 1000 map and made again.
            state.PauseTiming();
            document.openAsking(files.Path("grid4096.map"));
            WaitForWork(*form);
            state.ResumeTiming();
            TimeOnWindowThread(state, *form, [&] {
                document.undo();
                document.redo();
            });
            break;
        case Save:
            place.answer = "saved.map";
            TimeOnWindowThread(state, *form, [&] { document.saveAs(); });
            break;
        case SaveXsb:
            place.answer = "saved.xsb";
            TimeOnWindowThread(state, *form, [&] { document.exportXsb(); });
            break;
        case NextLevelOfLarge:
            // The kept collection's other level takes the map's place on the window's thread.
            TimeOnWindowThread(state, *form, [&] {
                if (document.levels().hasNextLevel()) document.levels().openNextLevel();
                else document.levels().openPreviousLevel();
            });
            break;
        case OpenFullLevel:
            TimeOnWindowThread(state, *form, [&] { document.openAsking(files.Path("full-level.xsb")); });
            break;
        case PushOnFullLevel:
            TimeOnWindowThread(state, *form, [&] { QTest::keyClick(Controls(*form).StringGrid1, Qt::Key_Right); });
            if (form->player().lurd() != "R") state.SkipWithError("the push was not made");
            state.PauseTiming();
            document.undo();
            state.ResumeTiming();
            break;
        case UndoRedoRandomWall:
            state.PauseTiming();
            form->bbRandomWallClick();
            state.ResumeTiming();
            TimeOnWindowThread(state, *form, [&] {
                document.undo();
                document.redo();
            });
            break;
        }
    }
    const int32_t width = command == OpenCollection                                            ? 30
                          : command == OpenLargestGridMap || command == UndoRedoOpenLargestGridMap ? kMaxGridMapSide
                                                                                                   : 1000;
    if (form->MapInfo().Width != width) state.SkipWithError("the file did not open");
    if (place.errors) state.SkipWithError("the window reported an error");
}

// Compare All on 10 % random walls, the man at (1, 1), the box in the middle, the end at
// (998, 998): every search once (fifteen, the prepared one's preparation apart), the table filled and the window drawn. "searches_ms" is what
// the searches alone took, as the table shows it.
void BM_CompareAll(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) {
        s.PauseTiming();
        if (form.MapInfo().SokoPos.X < 0) {
            form.document().seedRandom(5);
            form.bbRandomWallClick();
            PlacePoints(form, {500, 500});
        }
        s.ResumeTiming();
        form.findChild<ComparisonPanel*>()->compareAll();
        WaitForWork(form);
        form.repaint();
        s.PauseTiming();
        const auto* panel = form.findChild<ComparisonPanel*>();
        double searchesMs = 0;
        int found = 0;
        for (const kestrow::TSearchOutcome& row : panel->rows()) {
            searchesMs += row.Report.Ms;
            found += row.Report.Found;
        }
        const size_t planned = kestrow::ComparisonPlan(form.MapInfo()).size();
        if (panel->rows().size() != planned || size_t(found) != planned) s.SkipWithError("not every search found its path");
        s.counters["searches_ms"] = searchesMs;
        s.ResumeTiming();
    });
}

// Compare All of ten runs on 20 % random walls (the man and the box in the middle, the end
// near a corner), with the window's thread watched by a 2 ms timer throughout:
// "longest_stall_ms" is the longest the thread was away from its event loop (the timer's
// longest gap less its interval), "longest_progress_gap_ms" the longest the progress text
// stood still once shown. With an argument of 1, the File menu is clicked open after 1 s
// ("menu_open_ms": from the click to the menu shown) and Esc pressed after 2 s ("esc_ms":
// from the key to the window whole again, the table filled with the rows that ended).
void BM_CompareAllTenRunsWindowAlive(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) {
        s.PauseTiming();
        if (form.MapInfo().SokoPos.X < 0) {
            TMapData map = searchtest::RandomWalls(1000, 1000, 20, 7001);
            searchtest::Clear(map, 498, 498, 502, 502);
            searchtest::Clear(map, 994, 994, 998, 998);
            searchtest::Place(map, {499, 500}, {996, 996}, {500, 500});
            const QString path = QDir(QDir::tempPath()).filePath("kestrow-bench-walls20.map");
            SaveMapFile(path.toStdString(), map);
            form.document().openAsking(path);
            WaitForWork(form);
            QFile::remove(path);
            form.findChild<QSpinBox*>("SECompareRuns")->setValue(10);
        }
        const bool cancelling = s.range(0) == 1;
        // Keys go to the active window, as the user's Esc does.
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) s.SkipWithError("the window did not become active");
        QMenu* fileMenu = form.menu().file;
        WorkRunner& runner = form.runner();
        using Clock = std::chrono::steady_clock;
        auto msSince = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
        s.ResumeTiming();

        const Clock::time_point start = Clock::now();
        form.findChild<QPushButton*>("bbCompareAll")->click();
        double longestStall = msSince(start), longestProgressGap = 0, menuMs = -1, escMs = -1;
        Clock::time_point lastTick = Clock::now(), lastProgress = lastTick, escAt{};
        QString progress;
        bool menuDone = false, escDone = false;
        QEventLoop loop;
        QTimer ticker;
        constexpr int kTickMs = 2;
        ticker.setInterval(kTickMs);
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            longestStall = std::max(longestStall, msSince(lastTick) - kTickMs);
            lastTick = Clock::now();
            if (!runner.busy()) {
                if (escDone) escMs = std::chrono::duration<double, std::milli>(lastTick - escAt).count();
                return loop.quit();
            }
            const QString shown = runner.progressBar()->isVisible() ? runner.progressBar()->text() : QString();
            if (shown != progress) {
                if (!progress.isEmpty()) longestProgressGap = std::max(longestProgressGap, msSince(lastProgress));
                progress = shown;
                lastProgress = Clock::now();
            }
            if (cancelling && !menuDone && msSince(start) > 1000) {
                menuDone = true;
                const Clock::time_point click = Clock::now();
                QMenuBar* bar = form.menu().bar;
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu->menuAction()).center());
                while (!fileMenu->isVisible() && msSince(click) < 5000) QCoreApplication::processEvents();
                menuMs = msSince(click);
                fileMenu->hide();
                // A desktop's window manager gives the window back its activation when a popup
                // closes; offscreen and on a bare X server nothing does, and Esc would reach no
                // window at all.
                form.activateWindow();
                lastTick = Clock::now();  // the wait for the menu is measured apart
            }
            if (cancelling && !escDone && msSince(start) > 2000) {
                escDone = true;
                escAt = Clock::now();
                QTest::keyClick(&form, Qt::Key_Escape);
            }
        });
        ticker.start();
        if (runner.busy()) loop.exec();
        ticker.stop();
        s.counters["longest_stall_ms"] = longestStall;
        s.counters["longest_progress_gap_ms"] = longestProgressGap;
        s.counters["rows_ended"] = double(form.findChild<ComparisonPanel*>()->rows().size());
        if (cancelling) {
            s.counters["menu_open_ms"] = menuMs;
            s.counters["esc_ms"] = escMs;
        }
        const size_t planned = kestrow::ComparisonPlan(form.MapInfo()).size();
        if (!cancelling && form.findChild<ComparisonPanel*>()->rows().size() != planned) s.SkipWithError("rows missing");
    });
}

// Esc during long work started from the window, pressed once it has run 1 s: "esc_ms" from the
// key to the window whole again. Argument 0: Save Picture at cell size 15; 1: the scenario
// list's "Run all" on 100,000 problems with four-direction breadth-first.
void BM_EscStopsLongWork(benchmark::State& state) {
    BigMapFolder place;
    auto form = ShownWindow(place);
    const LargeFiles files(place.folder.path());
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) state.SkipWithError("the window did not become active");
    const bool picture = state.range(0) == 0;
    if (picture) {
        form->findChild<QComboBox*>("ComboPictureScale")->setCurrentIndex(1);
        Controls(*form).SECellWidth->setValue(15);
    } else {
        form->document().openAsking(files.Path("grid.map.scen"));
        WaitForWork(*form);
        Controls(*form).ComboBox1->setCurrentIndex(0);
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        if (picture) form->results().pictures().savePicture();
        else form->findChild<QPushButton*>("bbRunAll")->click();
        QTest::qWait(1000);
        if (!form->runner().busy()) state.SkipWithError("the work ended within a second");
        const Clock::time_point esc = Clock::now();
        QTest::keyClick(form.get(), Qt::Key_Escape);
        while (form->runner().busy()) QCoreApplication::processEvents();
        state.counters["esc_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - esc).count();
    }
    if (picture && QFile::exists(QDir(place.folder.path()).filePath("picture.png"))) state.SkipWithError("a file was left");
    if (place.errors) state.SkipWithError("the window reported an error");
}

}  // namespace

BENCHMARK(BM_EscStopsLongWork)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Arg(0)->Arg(1);
BENCHMARK(BM_ReplayStep)->Unit(benchmark::kMillisecond)->Iterations(500)->UseManualTime()->Arg(0)->Arg(1);
BENCHMARK(BM_WavefrontStep)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime()->Arg(0)->Arg(1);
BENCHMARK(BM_SavePicture)->Unit(benchmark::kMillisecond)->Iterations(3)->Args({0, 1})->Args({0, 15});
BENCHMARK(BM_FileCommand)->Unit(benchmark::kMillisecond)->Iterations(3)->DenseRange(0, 11);
BENCHMARK(BM_CompareAll)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0);
BENCHMARK(BM_CompareAllTenRunsWindowAlive)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(0);
BENCHMARK(BM_MoveSearchCommandBesidesTheSearch)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime()->Arg(0);
BENCHMARK(BM_PushSearchCommandBesidesTheSearch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime()->Arg(0);
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Arg(0)->Arg(1);
BENCHMARK(BM_FitWholeMapRepaint)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Arg(0)->Arg(1);
BENCHMARK(BM_OverviewRedraw)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Arg(0);
BENCHMARK(BM_RandomWall)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Arg(0);
BENCHMARK(BM_ClearAll)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Arg(0);
BENCHMARK(BM_Resize1000To999Columns)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0);
BENCHMARK(BM_TypeMapWidth1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);
BENCHMARK(BM_TypeMapHeight1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);
BENCHMARK(BM_TypeCellSize60)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);
BENCHMARK(BM_StepCellSize)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0)->Arg(1);
BENCHMARK(BM_ResetMap)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0);
BENCHMARK(BM_RandomPoints)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0);
BENCHMARK(BM_PaintCellAndInformation)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0);
