// The window on a 1000 x 1000 map at cell size 2: start-up to a shown window, a full
// repaint of the grid, Random Wall, Clear All, a resize from 1000 to 999 columns, the search
// commands, Compare All, a step of the path's playback and of the search's spread, and saving
// the picture.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <QPaintEvent>
#include <QSlider>

#include "PanelStatusBar.h"
#include "PlayerBar.h"

#include "BigMapFolder.h"
#include "CellGrid.h"
#include "ComparisonPanel.h"
#include "FormControls.h"
#include "MapDocument.h"
#include "ResultView.h"
#include "UnitMain.h"

namespace {

std::unique_ptr<TForm1> ShownWindow(BigMapFolder& place) {
    auto form = std::make_unique<TForm1>(place.Seams());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return form;
    QCoreApplication::processEvents();
    return form;
}

void Repaint(TForm1& form) { Controls(form).StringGrid1->viewport()->repaint(); }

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

// "Save Picture..." at one pixel per cell: the 1000 x 1000 picture drawn and written as a PNG.
void BM_SavePicture1px(benchmark::State& state) {
    OnBigMap(state, [](benchmark::State& s, TForm1& form) {
        ShowMoveResult(s, form);
        if (s.error_occurred()) return;
        form.results().savePicture();
    });
}

// Compare All on 10 % random walls, the man at (1, 1), the box in the middle, the end at
// (998, 998): every search once, the table filled and the window drawn. "searches_ms" is what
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
        form.repaint();
        s.PauseTiming();
        const auto* panel = form.findChild<ComparisonPanel*>();
        double searchesMs = 0;
        int found = 0;
        for (const kestrow::TSearchOutcome& row : panel->rows()) {
            searchesMs += row.Report.Ms;
            found += row.Report.Found;
        }
        if (panel->rows().size() != 7 || found != 7) s.SkipWithError("not every search found its path");
        s.counters["searches_ms"] = searchesMs;
        s.ResumeTiming();
    });
}

}  // namespace

BENCHMARK(BM_ReplayStep)->Unit(benchmark::kMillisecond)->Iterations(500)->UseManualTime()->Arg(0)->Arg(1);
BENCHMARK(BM_WavefrontStep)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime()->Arg(0)->Arg(1);
BENCHMARK(BM_SavePicture1px)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0);
BENCHMARK(BM_CompareAll)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0);
BENCHMARK(BM_MoveSearchCommandBesidesTheSearch)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime()->Arg(0);
BENCHMARK(BM_PushSearchCommandBesidesTheSearch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime()->Arg(0);
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Arg(0)->Arg(1);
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
