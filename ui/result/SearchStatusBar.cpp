#include "SearchStatusBar.h"

#include <QLocale>

#include "SearchRun.h"
#include "SearchTimeText.h"

namespace {
const QString kCancelledCaption = QStringLiteral("Cancelled after");
}  // namespace

SearchStatusBar::SearchStatusBar(QWidget* parent) : PanelStatusBar(parent) {
    setFixedHeight(19);
    const struct {
        const char* text;
        int width;
    } panels[8] = {
        {"Searched Nodes", 90}, {"", 50}, {"Move steps", 65}, {"", 50},
        {"Push steps", 65},     {"", 50}, {"Search time", 70}, {"", 50},
    };
    // Each value panel holds the widest figure a search can give whole: ten digits of nodes or
    // steps, and the longest forms of the search time. The time, last, takes the bar's spare width.
    const QStringList widestFigure = {QStringLiteral("8888888888")};
    const QStringList widestTimes = {QStringLiteral("0.00008888888 ms"), QStringLiteral("8.888888E-06 ms"),
                                     QStringLiteral("8.888888E+07 ms")};
    for (int i = 0; i < Time; ++i) {
        const bool value = i % 2 == 1;
        // The time's caption says too when a search was cancelled.
        const QStringList widest = value ? widestFigure : i == TimeCaption ? QStringList{kCancelledCaption} : QStringList();
        addPanel(panels[i].width, value, panels[i].text, false, widest);
    }
    addPanel(panels[Time].width, true, panels[Time].text, true, widestTimes);
}

void SearchStatusBar::showTime(double ms) {
    setPanelText(TimeCaption, QStringLiteral("Search time"));
    setPanelText(Time, searchTimeText(ms, QLocale::system().decimalPoint()));
}

void SearchStatusBar::showCancelled(double ms) {
    clearFigures();
    setPanelText(TimeCaption, kCancelledCaption);
    setPanelText(Time, searchTimeText(ms, QLocale::system().decimalPoint()));
}

void SearchStatusBar::showFigures(const kestrow::TSearchFigures& figures) {
    setPanelText(Nodes, QString::number(figures.SearchedNodes));
    setPanelText(Moves, QString::number(figures.MoveSteps));
    setPanelText(PushesCaption, figures.Cost ? QStringLiteral("Cost") : QStringLiteral("Push steps"));
    setPanelText(Pushes, figures.PushSteps ? QString::number(*figures.PushSteps)
                         : figures.Cost   ? costText(*figures.Cost)
                                          : QString());
}

QString SearchStatusBar::costText(double cost) { return QString::number(cost, 'f', 3); }

void SearchStatusBar::showPlayed(int moves, int pushes) {
    clearFigures(true);
    setPanelText(Moves, QString::number(moves));
    setPanelText(PushesCaption, QStringLiteral("Push steps"));
    setPanelText(Pushes, QString::number(pushes));
}

void SearchStatusBar::clearFigures(bool withTime) {
    for (Panel panel : {Nodes, Moves, Pushes}) setPanelText(panel, QString());
    // The caption of a grid search's cost goes with its figures.
    setPanelText(PushesCaption, QStringLiteral("Push steps"));
    if (!withTime) return;
    setPanelText(TimeCaption, QStringLiteral("Search time"));
    setPanelText(Time, QString());
}
