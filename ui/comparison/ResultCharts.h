#pragma once
// The charts of Compare All and of the scenario list's Run all, made from their figures.

#include <QColor>
#include <QString>

#include <vector>

#include "ScenarioCurves.h"
#include "SearchRun.h"

class QChart;

/// Time and searched nodes of each search that found a path, as two bar charts in one order.
std::vector<QChart*> comparisonCharts(const std::vector<kestrow::TSearchOutcome>& rows);

/// One search's Run all over a scenario's problems, as the charts draw it.
struct ScenarioCurves {
    QString search;  ///< the search with its options, as the legend names it
    std::vector<kestrow::TLengthPoint> time;
    std::vector<kestrow::TLengthPoint> suboptimality;
    bool offOptimum = false;  ///< some found cost was not the optimum
};

/// The curves of one Run all, read from its problems' figures.
ScenarioCurves scenarioCurves(const QString& search, const std::vector<kestrow::TProblemFigures>& figures);

/// The mean time against the optimal length, a line per search; and the found cost over the
/// optimum for the searches that were off it somewhere. A search's line has the same colour on
/// both, and the charts leave the names to the key (scenarioKeys) shown beside them.
std::vector<QChart*> scenarioCharts(const std::vector<ScenarioCurves>& searches);

/// A line's name and colour, as a key beside the charts lists it.
struct ChartKey {
    QString name;
    QColor colour;
};

/// The key of scenarioCharts: each search with its lines' colour.
std::vector<ChartKey> scenarioKeys(const std::vector<ScenarioCurves>& searches);
