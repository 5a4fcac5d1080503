#include "ResultView.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

#include "CellCanvas.h"
#include "CellColours.h"
#include "CellGrid.h"
#include "HintLine.h"
#include "MapDocument.h"
#include "MapPicture.h"
#include "PictureSaver.h"
#include "PlayerBar.h"
#include "SearchJobs.h"
#include "WorkRunner.h"
#include "SearchStatusBar.h"
#include "SearchTimeText.h"
#include "WavefrontBar.h"

#include <utility>

ResultView::ResultView(MapDocument& document, WorkRunner& runner, CellGrid* grid, QPlainTextEdit* memo, SearchStatusBar* figures,
                       HintLine* hints, const WindowSeams& seams, QWidget* window, ErrorReport report)
    : QObject(window), document_(document), runner_(runner), grid_(grid), memo_(memo), figures_(figures), hints_(hints), seams_(seams),
      window_(window), report_(std::move(report)), player_(new PlayerBar(window)), wavefront_(new WavefrontBar(window)),
      pictures_(new PictureSaver(document, runner, grid, hints, seams, window, report_,
                                 [this](int32_t row, uint8_t* states) { shownRow(row, states); })) {
    player_->hide();
    wavefront_->hide();


    connect(player_, &PlayerBar::stepChanged, this, [this](int step) { runGuarded(report_, [&] { stepShown(step); }); });
    connect(wavefront_, &WavefrontBar::layerChanged, this,
            [this](int layer) { runGuarded(report_, [&] { layerShown(layer); }); });
    // Any change of what the cells show ends the playback: an edit, a reset, a new search.
    connect(&document_, &MapDocument::changed, this, [this] { closeViews(); });
    connect(&document_, &MapDocument::resultDropped, this, &ResultView::clear);
    // The player's keys work in the grid too, beside the grid's own keys.
    player_->addKeysTo(grid_);
}

ResultView::~ResultView() = default;

void ResultView::search(kestrow::TSearchKind kind, int entry, bool movesFirst,
                        const TGridSearchOptions& gridOptions) {
    if (!kestrow::PointsPlaced(document_.mapInfo(), kind)) {
        // Nothing else happens; the hint line says what is missing.
        hints_->showMessage(QString::fromStdString(kestrow::PlacePointsHint(document_.mapInfo(), kind)));
        return;
    }
    if (runner_.refuses()) return;
    const kestrow::TSearchEntry* search = kestrow::ListedSearchAt(kind, entry);
    if (!search) {
        // No search chosen: only the empty interval is timed, here and now.
        const auto report = document_.search(kind, search, movesFirst, gridOptions);
        if (report) show(*report);
        return;
    }
    // The map cannot change while the search runs (the window locks its edits), so the result
    // still belongs to it when it shows.
    const uint64_t revision = document_.workspace().Revision();
    runner_.runSearch(document_.mapInfo(), *search, movesFirst,
                       [this, revision](kestrow::TSearchJobOutcome job) { searched(std::move(job), revision); }, gridOptions);
}

void ResultView::searched(kestrow::TSearchJobOutcome job, uint64_t revision) {
    if (job.Cancelled) {
        showCancelled(job.ElapsedMs);
        return;
    }
    job.Outcome.Revision = revision;
    // The result record moves to the workspace; the report stays here to be shown.
    if (!document_.showOutcome(std::move(job.Outcome))) return;
    show(job.Outcome.Report);
    emit searchShown(job.Outcome.Report);
}

void ResultView::showCancelled(double ms) {
    // The result shown stays, its path text too, so that the player's letters keep their places;
    // its figures give way to the cancelled search's time, where the figures are read.
    figures_->showCancelled(ms);
    const QString note = QStringLiteral("Cancelled after ") + searchTimeText(ms, QLocale::system().decimalPoint());
    memo_->setPlainText(memoText_.isEmpty() ? note : memoText_ + QLatin1Char('\n') + note);
    markPathLetter(overlay_.Step());
}

void ResultView::show(const kestrow::TSearchReport& report) {
    figures_->showTime(report.Ms);
    if (!report.Search) return;
    if (!report.Found) {
        // The last result's figures beside the new time would read as this search's.
        figures_->clearFigures();
        memoText_ = QStringLiteral("No path found");
        memo_->setPlainText(memoText_);
        return;
    }
    figures_->showFigures(report.Figures);
    memoText_ = QString::fromStdString(document_.workspace().Searched().PathText);
    if (report.Figures.Cost) {
        // The cost below the path, and a warning where it need not be the least.
        memoText_ += QStringLiteral("\nSteps %1  Cost %2").arg(report.Figures.MoveSteps).arg(SearchStatusBar::costText(*report.Figures.Cost));
        if (report.Search->Grid && !GridSearchIsExact(*report.Search->Grid, report.GridOptions))
            memoText_ += QStringLiteral("  (not exact)");
    }
    memo_->setPlainText(memoText_);
    shown_ = report;
    openViews();
}

void ResultView::clear() {
    figures_->clearFigures(true);
    memoText_.clear();
    memo_->clear();
}

void ResultView::showNote(const QString& note) {
    // No search ran: the last one's figures beside the note would read as its.
    figures_->clearFigures(true);
    memoText_ = note;
    memo_->setPlainText(note);
}

void ResultView::playMove(const TMapData& before, const std::string& letters, std::function<void()> ended) {
    closeViews();
    overlay_.OpenPlayback(before, letters);
    memoText_ = QString::fromStdString(letters);
    memo_->setPlainText(memoText_);
    moveEnded_ = std::move(ended);
    player_->setStepCount(overlay_.Playback().StepCount());
    player_->show();
    player_->togglePlay();
}

bool ResultView::pushResult() const { return shown_ && shown_->Search->Kind == kestrow::TSearchKind::Push; }

QString ResultView::layerUnit() const {
    // A search that counts a path's cost (a diagonal is not one move) spreads by its cost.
    if (pushResult()) return QStringLiteral("pushes");
    return shown_ && shown_->Figures.Cost ? QStringLiteral("cost") : QStringLiteral("moves");
}

void ResultView::openViews() {
    closeViews();
    overlay_.Open(document_.mapInfo(), document_.workspace().Searched());
    if (overlay_.HasPlayback()) {
        player_->setStepCount(overlay_.Playback().StepCount());
        player_->show();
    }
    if (overlay_.HasLayers()) {
        wavefront_->setLayers(overlay_.Layers().Deepest(), layerUnit());
        showLayerCount();
        wavefront_->show();
    }
}

void ResultView::closeViews() {
    const bool wasOpen = overlay_.HasPlayback() || overlay_.HasLayers();
    const bool moved = wasOpen && (overlay_.Step() > 0 || overlay_.Layer() < overlay_.Layers().Deepest());
    overlay_.Close();
    moveEnded_ = nullptr;
    if (!wasOpen) return;
    player_->pause();
    player_->hide();
    wavefront_->hide();
    memo_->setExtraSelections({});
    if (moved) grid_->viewport()->update();
}

int32_t ResultView::shownState(int32_t row, int32_t col) const {
    const kestrow::MapWorkspace& workspace = document_.workspace();
    return overlay_.Shown(workspace.MapInfo(), workspace.Searched(), workspace.CellState(row, col), row, col);
}

void ResultView::shownRow(int32_t row, uint8_t* states) {
    const kestrow::MapWorkspace& workspace = document_.workspace();
    const TMapData& map = workspace.MapInfo();
    rowStates_.resize(size_t(map.Width));
    workspace.CellStateRow(row, rowStates_.data());
    // The views and the goals are asked about each cell only when they can change what it shows:
    // a spread cut short, a playback past its start, a level with goals.
    const bool cut = overlay_.HasLayers() && overlay_.Layer() < overlay_.Layers().Deepest();
    const bool played = overlay_.HasPlayback() && overlay_.Step() != 0;
    const bool goals = !map.Level.Goals.empty();
    for (int32_t col = 0; col < map.Width; ++col) {
        int32_t state = rowStates_[size_t(col)];
        if (cut || played) state = overlay_.Shown(map, workspace.Searched(), state, row, col);
        if (goals && isGoal(row, col)) state |= kestrow::kGoalMarked;
        states[col] = uint8_t(state >= 0 && state < 256 ? state : 0);
    }
}

bool ResultView::isGoal(int32_t row, int32_t col) {
    const kestrow::MapWorkspace& workspace = document_.workspace();
    return goalCells_.At(workspace.MapInfo(), workspace.Revision(), row, col);
}

namespace {

// Which state a pixel standing for several cells shows first: the points, then the path, then
// the other boxes; the rest are mixed.
int statePriority(int32_t state) {
    switch (state) {
        case kestrow::csStart: case kestrow::csEnd: case kestrow::csBox: return 6;
        case kestrow::csPath: case kestrow::csPathAgain: case kestrow::csWalked: case kestrow::csPushed: return 5;
        case kestrow::csOtherBox: return 4;
        case kestrow::csWall: return 2;
        case kestrow::csSearched: return 1;
        default: return 0;
    }
}

// A block of more cells than this a side is sampled at this many rows and columns, so that a
// picture of a million cells costs a bounded number of looks per pixel.
constexpr int kBlockSamples = 4;

}  // namespace

QRgb ResultView::blockColour(int32_t row, int32_t col, int32_t cells) {
    // The points, the path and the boxes show whenever one of them is in the block; else the
    // block shows the mean of its cells' colours, so that walls, searched cells and road keep
    // their share (a quarter of walls reads grey, not black).
    const TMapData& map = document_.mapInfo();
    const int32_t lastRow = std::min(map.Height, row + cells), lastCol = std::min(map.Width, col + cells);
    const int32_t stride = std::max(1, cells / kBlockSamples);
    int32_t best = kestrow::csRoad, bestPriority = -1;
    int red = 0, green = 0, blue = 0, looked = 0;
    bool goal = false;
    for (int32_t r = row; r < lastRow; r += stride)
        for (int32_t c = col; c < lastCol; c += stride) {
            const int32_t state = shownState(r, c);
            if (const int priority = statePriority(state); priority > bestPriority) {
                best = state;
                bestPriority = priority;
            }
            const QRgb colour = kestrow::CellColour(state).rgb();
            red += qRed(colour);
            green += qGreen(colour);
            blue += qBlue(colour);
            ++looked;
            goal = goal || isGoal(r, c);
        }
    if (bestPriority >= statePriority(kestrow::csOtherBox)) return kestrow::CellColour(best).rgb();
    // A goal shows where nothing of more note does, as the smallest cells show it.
    if (goal) return kestrow::kGoalMarkColour.rgb();
    return looked ? qRgb(red / looked, green / looked, blue / looked) : kestrow::CellColour(kestrow::csRoad).rgb();
}

void ResultView::drawCell(CellCanvas& canvas, int32_t row, int32_t col, const QRect& rect) {
    const int32_t state = shownState(row, col);
    canvas.fillRect(rect, kestrow::CellColour(state));
    if (isGoal(row, col) && kestrow::GoalMarkShows(state, rect.width())) {
        int x = 0, y = 0, size = 0;
        kestrow::GoalMarkRect(rect.x(), rect.y(), rect.width(), x, y, size);
        canvas.fillRect(QRect(x, y, size, size), kestrow::kGoalMarkColour);
    }
}

void ResultView::stepShown(int step) {
    grid_->updateCells(overlay_.SetStep(step));
    markPathLetter(overlay_.Step());
    if (overlay_.HasPlayback()) grid_->follow(overlay_.Playback().Man(overlay_.Step()));
    if (moveEnded_ && overlay_.HasPlayback() && overlay_.Step() == overlay_.Playback().StepCount())
        // Kept once the player's own signal is over: keeping it closes the player.
        QTimer::singleShot(0, this, [ended = std::exchange(moveEnded_, nullptr)] { ended(); });
}

void ResultView::markPathLetter(int step) {
    if (step <= 0 || !overlay_.HasPlayback()) {
        memo_->setExtraSelections({});
        return;
    }
    const kestrow::TPathLetter& letter = overlay_.Playback().Letter(step);
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(memo_->document());
    mark.cursor.setPosition(letter.TextStart);
    mark.cursor.setPosition(letter.TextStart + letter.TextLength, QTextCursor::KeepAnchor);
    mark.format.setBackground(kestrow::CellColour(kestrow::csPushed));
    mark.format.setForeground(Qt::white);
    memo_->setExtraSelections({mark});
    // The caret follows the letter, so that a long path scrolls along with the playback.
    QTextCursor caret(memo_->document());
    caret.setPosition(letter.TextStart);
    memo_->setTextCursor(caret);
    memo_->ensureCursorVisible();
}

void ResultView::layerShown(int layer) {
    grid_->updateCells(overlay_.SetLayer(layer));
    showLayerCount();
}

void ResultView::showLayerCount() {
    const int32_t layer = overlay_.Layer();
    QString unit = layerUnit();
    unit[0] = unit[0].toUpper();
    const QString text = QStringLiteral("%1 %2: %3 cells (%4 at %2)")
                             .arg(unit)
                             .arg(layer)
                             .arg(overlay_.Layers().CountUpTo(layer))
                             .arg(overlay_.Layers().CountAt(layer));
    wavefront_->setCountText(text);
    hints_->showMessage(text);
}
