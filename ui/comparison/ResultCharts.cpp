#include "ResultCharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The colour of the i-th search's lines: told apart on a white chart, and the same on every chart.
QColor searchColour(size_t i) {
    static const QColor colours[] = {{31, 119, 180}, {255, 127, 14}, {44, 160, 44},  {214, 39, 40},  {148, 103, 189},
                                     {140, 86, 75},  {227, 119, 194}, {127, 127, 127}, {188, 189, 34}, {23, 190, 207}};
    return colours[i % std::size(colours)];
}

QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);  // a chart of thousands of problems shows at once
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// One figure per search as horizontal bars, the first search at the top.
QChart* barChart(const QString& title, const QStringList& searches, const QList<qreal>& values, const QString& axisFormat) {
    QChart* chart = newChart(title);
    auto* set = new QBarSet(title);
    for (auto v = values.rbegin(); v != values.rend(); ++v) set->append(*v);
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(4);
    chart->addSeries(series);
    chart->legend()->hide();
    auto* names = new QBarCategoryAxis;
    QStringList reversed(searches.rbegin(), searches.rend());
    names->append(reversed);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* amounts = new QValueAxis;
    amounts->setRange(0, std::max<qreal>(values.isEmpty() ? 1 : *std::max_element(values.begin(), values.end()), 1e-9) * 1.15);
    amounts->setTickCount(4);
    amounts->applyNiceNumbers();  // round ticks, whose labels do not run into each other
    amounts->setLabelFormat(axisFormat);
    chart->addAxis(amounts, Qt::AlignBottom);
    series->attachAxis(amounts);
    return chart;
}

// `searches` with each one's place among all the searches, which gives its colour.
QChart* lengthChart(const QString& title, const QString& valueTitle,
                    const std::vector<std::pair<size_t, const ScenarioCurves*>>& searches,
                    std::vector<kestrow::TLengthPoint> ScenarioCurves::*curve) {
    QChart* chart = newChart(title);
    // The names are in the window's key, which wraps where a chart's own legend would cut them.
    chart->legend()->hide();
    auto* length = new QValueAxis;
    length->setTitleText(QStringLiteral("Optimal length"));
    length->setLabelFormat(QStringLiteral("%g"));
    auto* value = new QValueAxis;
    value->setTitleText(valueTitle);
    value->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(length, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    double maxLength = 1, minValue = 0, maxValue = 0;
    bool any = false;
    for (const auto& [place, search] : searches) {
        auto* series = new QLineSeries;
        series->setName(search->search);
        series->setPen(QPen(searchColour(place), 2));
        QList<QPointF> points;
        for (const kestrow::TLengthPoint& p : search->*curve) {
            points.append({p.Length, p.Mean});
            maxLength = std::max(maxLength, p.Length);
            minValue = any ? std::min(minValue, p.Mean) : p.Mean;
            maxValue = any ? std::max(maxValue, p.Mean) : p.Mean;
            any = true;
        }
        series->replace(points);  // one change for all the points, not one a point
        chart->addSeries(series);
        series->attachAxis(length);
        series->attachAxis(value);
    }
    length->setRange(0, maxLength * 1.05);
    length->applyNiceNumbers();
    // Times from 0; the ratio from where it lies (it is 1 or above).
    if (curve == &ScenarioCurves::time) value->setRange(0, std::max(maxValue * 1.1, 1e-6));
    else value->setRange(std::min(1.0, minValue), std::max(maxValue, 1.0) + std::max(0.01, (maxValue - 1) * 0.1));
    value->applyNiceNumbers();
    return chart;
}

}  // namespace

std::vector<QChart*> comparisonCharts(const std::vector<kestrow::TSearchOutcome>& rows) {
    QStringList searches;
    QList<qreal> times, nodes;
    for (const kestrow::TSearchOutcome& row : rows) {
        if (!row.Report.Found || !row.Report.Search) continue;
        // What tells the searches apart first: a label cut short to fit keeps it.
        const QString caption = QString::fromUtf8(row.Report.Search->Caption.data(), qsizetype(row.Report.Search->Caption.size()));
        const bool push = row.Report.Search->Kind == kestrow::TSearchKind::Push;
        searches << (push ? (row.Report.MovesFirst ? QStringLiteral("BM ") : QStringLiteral("BP ")) + caption : caption);
        times << row.Report.Ms;
        nodes << row.Report.Figures.SearchedNodes;
    }
    return {barChart(QStringLiteral("Time (ms)"), searches, times, QStringLiteral("%.3g")),
            barChart(QStringLiteral("Searched nodes"), searches, nodes, QStringLiteral("%.0f"))};
}

ScenarioCurves scenarioCurves(const QString& search, const std::vector<kestrow::TProblemFigures>& figures) {
    return {search, kestrow::MeanTimeByLength(figures), kestrow::MeanSuboptimalityByLength(figures),
            kestrow::AnyOffOptimum(figures)};
}

std::vector<QChart*> scenarioCharts(const std::vector<ScenarioCurves>& searches) {
    std::vector<std::pair<size_t, const ScenarioCurves*>> all, inexact;
    for (size_t i = 0; i < searches.size(); ++i) {
        all.emplace_back(i, &searches[i]);
        if (searches[i].offOptimum) inexact.emplace_back(i, &searches[i]);
    }
    const QString ratioTitle = inexact.empty() ? QStringLiteral("Found cost / optimum: every search found the optimum")
                                               : QStringLiteral("Found cost / optimum (searches off the optimum)");
    return {lengthChart(QStringLiteral("Mean time by optimal length"), QStringLiteral("Time (ms)"), all,
                        &ScenarioCurves::time),
            lengthChart(ratioTitle, QStringLiteral("Suboptimality"), inexact, &ScenarioCurves::suboptimality)};
}

std::vector<ChartKey> scenarioKeys(const std::vector<ScenarioCurves>& searches) {
    std::vector<ChartKey> keys;
    for (size_t i = 0; i < searches.size(); ++i) keys.push_back({searches[i].search, searchColour(i)});
    return keys;
}
