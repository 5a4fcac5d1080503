#pragma once
// The status bar under the memo: the figures of the last search, each beside its caption.

#include "PanelStatusBar.h"

namespace kestrow {
struct TSearchFigures;
}

/// Eight panels, left to right: "Searched Nodes" and its value, "Move steps" and its value,
/// "Push steps" and its value, "Search time" and its value. The search commands write the
/// four values. A grid search, whose diagonals cost more than a step, has no pushes: the third
/// pair says "Cost" and the path's cost instead.
class SearchStatusBar : public PanelStatusBar {
    Q_OBJECT
public:
    /// The panels' indices.
    enum Panel { NodesCaption, Nodes, MovesCaption, Moves, PushesCaption, Pushes, TimeCaption, Time };

    explicit SearchStatusBar(QWidget* parent = nullptr);

    /// The search time, in the general format with the user's decimal separator: "12.34568 ms".
    void showTime(double ms);
    /// A search stopped before its end: no figures, and "Cancelled after" with the time it ran
    /// in place of the search time.
    void showCancelled(double ms);
    /// The searched nodes, the move steps and the push steps (none for a move search).
    void showFigures(const kestrow::TSearchFigures& figures);
    /// A path's cost as the bar and the memo show it: "46.870".
    static QString costText(double cost);
    /// The moves and pushes of a level played by hand, where a search's path shows its steps;
    /// no nodes and no time.
    void showPlayed(int moves, int pushes);
    /// Empties the three figures, or the time too.
    void clearFigures(bool withTime = false);
};
