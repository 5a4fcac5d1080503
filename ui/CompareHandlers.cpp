// Compare All: every search on the current map side by side in the panel beside the grid; a
// row chosen there shows its search's result as if it had just run.

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

#include "BusyCursor.h"
#include "ComparisonPanel.h"
#include "FileIO.h"
#include "UnitMain.h"

void TForm1::CreateComparison() {
    // Below the push search buttons, as long as they are.
    bbCompareAll = new QPushButton(QStringLiteral("Compare All"), Panel3);
    bbCompareAll->setObjectName(QStringLiteral("bbCompareAll"));
    bbCompareAll->setGeometry(BitBtn1->x(), BitBtn1->geometry().bottom() + 8, BitBtn1->width(), 25);
    const QString hint = QStringLiteral("Run every search on this map and compare them (Ctrl+F5)");
    bbCompareAll->setToolTip(hint);
    bbCompareAll->setStatusTip(hint);
    bbCompareAll->setAutoDefault(false);

    FMenu.CompareAll->setStatusTip(hint);

    PanelCompare = new ComparisonPanel(Splitter1);
    Splitter1->addWidget(PanelCompare);
    Splitter1->setStretchFactor(2, 0);
    PanelCompare->hide();
}

void TForm1::ConnectComparison() {
    auto guarded = [this](auto handler) { return [this, handler] { RunGuarded([&] { (this->*handler)(); }); }; };
    connect(bbCompareAll, &QPushButton::clicked, this, guarded(&TForm1::CompareAllClick));
    connect(FMenu.CompareAll, &QAction::triggered, this, guarded(&TForm1::CompareAllClick));
    connect(PanelCompare->CompareButton(), &QPushButton::clicked, this, guarded(&TForm1::CompareAllClick));
    connect(PanelCompare->CopyButton(), &QPushButton::clicked, this, guarded(&TForm1::CompareCopyClick));
    connect(PanelCompare->SaveButton(), &QPushButton::clicked, this, guarded(&TForm1::CompareSaveClick));
    connect(PanelCompare->CloseButton(), &QPushButton::clicked, this, guarded(&TForm1::HideComparisonPanel));
    // A row chosen by click, by key or from the program.
    connect(PanelCompare->Table(), &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> chosen = PanelCompare->Table()->selectedItems();
        if (!chosen.isEmpty()) RunGuarded([&] { CompareRowSelect(chosen.front()->row()); });
    });
}

void TForm1::CompareAllClick() {
    const std::string missing = kestrow::MissingPoints(MapInfo(), kestrow::TSearchKind::Move);
    if (!missing.empty()) {
        ShowHintNote(QStringLiteral("Nothing to compare: ") + QString::fromStdString(missing));
        return;
    }
    BusyCursor busy;
    // The searches block the window; the hint line says which one runs.
    auto starting = [this](int32_t done, int32_t total, const std::string& label) {
        StatusBarHits->showMessage(
            QStringLiteral("Comparing %1 of %2: %3").arg(done + 1).arg(total).arg(QString::fromStdString(label)));
        StatusBarHits->repaint();
    };
    QElapsedTimer clock;
    clock.start();
    PanelCompare->SetRows(kestrow::CompareSearches(MapInfo(), PanelCompare->Runs(), FWorkspace.Revision(), starting));
    ShowHintNote(QStringLiteral("Compared %1 searches in %2 s")
                                   .arg(PanelCompare->Rows().size())
                                   .arg(double(clock.elapsed()) / 1000, 0, 'f', 1));
    ShowComparisonPanel();
}

void TForm1::ShowComparisonPanel() {
    const int wanted = PanelCompare->PreferredWidth();
    if (PanelCompare->isVisible()) return;  // the width the user left it
    const bool wasHidden = PanelCompare->isHidden();
    QList<int> sizes = Splitter1->sizes();
    PanelCompare->show();
    // The window grows by the panel where the screen has room, so that the grid keeps its width,
    // and moves left as far as it must to stay on the screen.
    if (wasHidden && !isMaximized() && !isFullScreen()) {
        const QRect room = screen() ? screen()->availableGeometry() : QRect();
        QRect frame = frameGeometry();
        const int grown = room.isValid() ? std::min(width() + wanted, room.width() - (frame.width() - width()))
                                         : width() + wanted;
        frame.setWidth(frame.width() + grown - width());
        if (room.isValid() && frame.right() > room.right()) move(std::max(room.left(), room.right() - frame.width() + 1), y());
        resize(grown, height());
        layout()->activate();  // the splitter takes the new width now, not at the next event
    }
    const int total = Splitter1->width() - 2 * Splitter1->handleWidth();
    const int work = std::max(200, total - sizes.value(0) - wanted);
    Splitter1->setSizes({sizes.value(0), work, std::max(1, total - sizes.value(0) - work)});
}

void TForm1::HideComparisonPanel() {
    // The window gives back the width it took for the panel.
    const int panelWidth = PanelCompare->width() + Splitter1->handleWidth();
    PanelCompare->hide();
    if (!isMaximized() && !isFullScreen()) resize(std::max(minimumSizeHint().width(), width() - panelWidth), height());
}

void TForm1::CompareRowSelect(int row) {
    const std::vector<kestrow::TComparisonRow>& rows = PanelCompare->Rows();
    if (row < 0 || row >= int(rows.size())) return;
    if (!FWorkspace.ShowOutcome(rows[size_t(row)].Outcome)) {
        ShowHintNote(QStringLiteral("The map has changed since the comparison: compare again"));
        return;
    }
    ShowSearchReport(rows[size_t(row)].Outcome.Report);
}

void TForm1::CompareCopyClick() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(kestrow::ComparisonTsv(PanelCompare->Rows())));
}

void TForm1::CompareSaveClick() {
    if (!SaveDialogCsv.Execute(this, FSeams)) return;
    BusyCursor busy;
    kestrow::WriteFileText(QFile::encodeName(SaveDialogCsv.FileName()).toStdString(),
                           kestrow::ComparisonCsv(PanelCompare->Rows()));
}
