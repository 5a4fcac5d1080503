// The charts on the window's thread: a scenario's Run all of 8,000 problems by three searches
// (the curves worked out, the charts made and shown), and Compare All's chart of 15 searches.

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <random>

#include "ChartWindow.h"
#include "ResultCharts.h"

namespace {

// 8,000 problems up to an optimum of 1,400 (a 1000 x 1000 map's), times growing with it.
std::vector<kestrow::TProblemFigures> Problems(uint32_t seed) {
    // The optimum is uniform in [1, 1400), and the cost is Optimum × (1 + 0.2 × noise), that is
    // 1.1 to 1.3 times the optimum. The time is Optimum × 0.01 × noise, so an optimum of 1000
    // takes 5 to 15 ms.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> length(1, 1400), noise(0.5, 1.5);
    std::vector<kestrow::TProblemFigures> figures(8000);
    for (kestrow::TProblemFigures& f : figures) {
        f.Optimum = length(random);
        f.Ran = f.Found = true;
        f.Cost = f.Optimum * noise(random) * 0.2 + f.Optimum;
        f.Ms = f.Optimum * 0.01 * noise(random);
    }
    return figures;
}

void BM_ScenarioChartOf8000Problems(benchmark::State& state) {
    // Three seeds give three different runs. They are built before the timing loop, so only the
    // charting is timed.
    const std::vector<kestrow::TProblemFigures> runs[3] = {Problems(1), Problems(2), Problems(3)};
    const WindowSeams seams;
    ChartWindow window(QStringLiteral("Run all"), seams, [](const QString&) {}, nullptr);
    window.show();
    // After SkipWithError, the state's loop runs no iterations, so a window that never shows is
    // reported and not timed.
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the chart's window did not show");
    for (auto _ : state) {
        std::vector<ScenarioCurves> curves;
        // The curves are worked out again on each iteration, so each time covers the curves, the
        // charts, the repaint and the processing of pending events.
        for (int i = 0; i < 3; ++i) curves.push_back(scenarioCurves(QStringLiteral("search %1").arg(i), runs[i]));
        window.setCharts(scenarioCharts(curves));
        window.repaint();
        QCoreApplication::processEvents();
    }
}

void BM_CompareAllChartOf15Searches(benchmark::State& state) {
    std::vector<kestrow::TSearchOutcome> rows(15);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The modulo cycles through the catalog, so the 15 rows are filled whatever the catalog's
        // size. The times go from 0 to 21 ms and the node counts from 0 to 14,000.
        rows[i].Report.Search = &kestrow::SearchCatalog()[i % kestrow::SearchCatalog().size()];
        rows[i].Report.Found = true;
        rows[i].Report.Ms = double(i) * 1.5;
        rows[i].Report.Figures.SearchedNodes = int32_t(i * 1000);
    }
    const WindowSeams seams;
    ChartWindow window(QStringLiteral("Compare All"), seams, [](const QString&) {}, nullptr);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the chart's window did not show");
    for (auto _ : state) {
        window.setCharts(comparisonCharts(rows));
        window.repaint();
        QCoreApplication::processEvents();
    }
}

}  // namespace

// MinTime(1) keeps each benchmark running for at least one second.
BENCHMARK(BM_ScenarioChartOf8000Problems)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_CompareAllChartOf15Searches)->Unit(benchmark::kMillisecond)->MinTime(1);
