// The undo history on a 1000 x 1000 map: the memory 200 steps of the heavier edits hold (the
// counters history_mb, from the steps' own count, kb_per_step, and rss_growth_mb, the process's
// resident memory gained), the history held within a limit over many heavy steps, and the time
// to undo and redo one of them.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BigMapFolder.h"
#include "CellGrid.h"
#include "FormControls.h"
#include "MapDocument.h"
#include "MapHistory.h"
#include "UnitMain.h"

namespace {

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * 4096 / (1024 * 1024);
}

/// A stroke of `length` cells along a row, as the grid delivers a drag.
void Stroke(TForm1& form, int row, int length) {
    CellGrid* grid = Controls(form).StringGrid1;
    QWidget* view = grid->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, grid->cellRect(row, 0).center());
    for (int c = 1; c < length; ++c) {
        const QPoint at = grid->cellRect(row, c).center();
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, grid->cellRect(row, length - 1).center());
}

// 200 steps in turns of Random Wall (about 100,000 cells each), a 100-cell stroke, Random and
// Clear All (every wall of the map): the heavy steps are half of them. With the argument 1 every
// step is heavy: Random Wall and Clear All in turn.
void BM_History200StepsOn1000x1000(benchmark::State& state) {
    BigMapFolder place;
    auto form = std::make_unique<TForm1>(place.Seams());
    form->document().seedRandom(11);
    form->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const double rss0 = ResidentMb();
        for (int step = 0; step < 200; ++step) {
            switch (state.range(0) == 1 ? (step % 2) * 3 : step % 4) {
                case 0: form->bbRandomWallClick(); break;
                case 1: Stroke(*form, step % 200, 100); break;
                case 2: form->bbRandomClick(); break;
                case 3: form->bbClearClick(); break;
            }
        }
        const MapHistory& history = form->document().history();
        state.counters["steps"] = history.count();
        state.counters["history_mb"] = double(history.bytes()) / (1024 * 1024);
        state.counters["kb_per_step"] = double(history.bytes()) / 1024 / std::max(1, history.count());
        state.counters["rss_growth_mb"] = ResidentMb() - rss0;
    }
    if (place.errors) state.SkipWithError("the window reported an error");
}

// Random Wall and Clear All in turn, 600 steps, with the history's limit at the argument's MB:
// the history and the resident memory level off at the limit while the oldest steps go.
void BM_HistoryWithinItsLimit(benchmark::State& state) {
    BigMapFolder place;
    auto form = std::make_unique<TForm1>(place.Seams());
    MapHistory& history = form->document().history();
    history.setLimit(size_t(state.range(0)) << 20);
    form->document().seedRandom(11);
    form->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const double rss0 = ResidentMb();
        double rssAtHalf = 0;
        for (int step = 0; step < 600; ++step) {
            if (step % 2 == 0) form->bbRandomWallClick();
            else form->bbClearClick();
            if (step == 299) rssAtHalf = ResidentMb() - rss0;
        }
        state.counters["steps_kept"] = history.count();
        state.counters["steps_dropped"] = history.droppedSteps();
        state.counters["history_mb"] = double(history.bytes()) / (1024 * 1024);
        state.counters["kb_per_step"] = double(history.bytes()) / 1024 / std::max(1, history.count());
        state.counters["rss_growth_mb_at_300"] = rssAtHalf;
        state.counters["rss_growth_mb_at_600"] = ResidentMb() - rss0;
    }
    if (place.errors) state.SkipWithError("the window reported an error");
}

// Undo and redo of one Random Wall on the big map, with its drawing.
void BM_UndoRedoRandomWall(benchmark::State& state) {
    BigMapFolder place;
    auto form = std::make_unique<TForm1>(place.Seams());
    form->show();
    QCoreApplication::processEvents();
    form->bbRandomWallClick();
    for (auto _ : state) {
        form->document().undo();
        form->repaint();
        form->document().redo();
        form->repaint();
    }
    if (place.errors) state.SkipWithError("the window reported an error");
}

}  // namespace

BENCHMARK(BM_History200StepsOn1000x1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);
BENCHMARK(BM_HistoryWithinItsLimit)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(64);
BENCHMARK(BM_UndoRedoRandomWall)->Unit(benchmark::kMillisecond)->Iterations(10);
