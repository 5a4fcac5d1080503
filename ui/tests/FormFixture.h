#pragma once
// A window on the offscreen platform, started in a fresh program folder, with its desktop
// replaced: errors are recorded, file dialogs answered from a list, addresses collected.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "BuildTreeFolder.h"
#include "CellGrid.h"
#include "ComparisonPanel.h"
#include "FormControls.h"
#include "MapDocument.h"
#include "ResultView.h"
#include "ShownCells.h"
#include "WorkRunner.h"
#include "UnitMain.h"

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(MarkAsBuildTree(folder.path()));
    }

    /// Starts the window; settings written before this are what it finds.
    void StartForm() {
        WindowSeams seams;
        seams.programFolder = ProgramFolder();
        seams.showError = [this](QWidget* parent, const QString& message) {
            errors.push_back(message);
            if (showingError) showingError(parent);
        };
        seams.askFileName = [this](QWidget*, const FileDialogRequest& request) {
            requests.push_back(request);
            if (duringFileDialog) duringFileDialog();
            if (answers.empty()) return QString();
            QString answer = answers.front();
            answers.pop_front();
            return answer;
        };
        seams.openUrl = [this](const QUrl& address) { opened.push_back(address); };
        seams.askSaveChanges = [this](QWidget*, const QString& mapName) {
            saveQuestions.push_back(mapName);
            if (saveAnswers.empty()) return SaveChangesAnswer::Discard;
            const SaveChangesAnswer answer = saveAnswers.front();
            saveAnswers.pop_front();
            return answer;
        };
        seams.askKeepMoves = [this](QWidget*, int moves, int pushes) {
            keepMovesQuestions.push_back({moves, pushes});
            if (keepMovesAnswers.empty()) return SaveChangesAnswer::Discard;
            const SaveChangesAnswer answer = keepMovesAnswers.front();
            keepMovesAnswers.pop_front();
            return answer;
        };
        seams.showMessage = [this](QWidget*, const QString& title, const QString& text) {
            messages.push_back(title + '\n' + text);
            if (showingMessage) showingMessage();
        };
        seams.askYesNo = [this](QWidget*, const QString& question) {
            questions.push_back(question);
            if (yesNoAnswers.empty()) return false;
            const bool answer = yesNoAnswers.front();
            yesNoAnswers.pop_front();
            return answer;
        };
        seams.showAbout = [this](QWidget*, const QString& title, const QString& text) {
            aboutBoxes.push_back(title + '\n' + text);
        };
        seams.chooseLevel = [this](QWidget*, const QStringList& levels, const std::function<QImage(int)>& preview,
                                   int current) {
            levelLists.push_back(levels);
            levelsSelected.push_back(current);
            levelPreviews.push_back(levels.isEmpty() ? QImage() : preview(int(levels.size()) - 1));
            return levelAnswer;
        };
        form = std::make_unique<TForm1>(std::move(seams));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }

    /// Lets the window's events run until the work it runs (a search, opening a file) has shown its outcome.
    void WaitForWork() {
        QElapsedTimer clock;
        clock.start();
        while (form->runner().busy() && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(form->runner().busy()) << "the work did not end within a minute";
    }

    /// The window's controls by name.
    FormControls ui() const { return FormControls(*form); }

    virtual QString ProgramFolder() const { return folder.path(); }
    QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString SettingsFile() const { return PathOf("kestrow.ini"); }

    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The grid, driven as a user does.
    QWidget* GridView() const { return ui().StringGrid1->viewport(); }
    QPoint CellCentre(int row, int col) const { return ui().StringGrid1->cellRect(row, col).center(); }
    void ClickCell(int row, int col) { QTest::mouseClick(GridView(), Qt::LeftButton, {}, CellCentre(row, col)); }
    void Paint(QAbstractButton* tool, int row, int col) {
        tool->click();
        ClickCell(row, col);
    }
    void MovePointer(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent move(QEvent::MouseMove, at, GridView()->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(GridView(), &move);
    }
    /// Presses on the first cell, moves with the button held over the others, releases.
    void Drag(const std::vector<std::pair<int, int>>& cells) {
        QTest::mousePress(GridView(), Qt::LeftButton, {}, CellCentre(cells.front().first, cells.front().second));
        for (size_t i = 1; i < cells.size(); ++i) MovePointer(CellCentre(cells[i].first, cells[i].second), Qt::LeftButton);
        QTest::mouseRelease(GridView(), Qt::LeftButton, {}, CellCentre(cells.back().first, cells.back().second));
    }

    int State(int row, int col) const { return ShownCells(*form)[size_t(row)][size_t(col)]; }
    int MapValue(int row, int col) const { return form->MapInfo().Map[size_t(row)][size_t(col)]; }

    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
    std::vector<QString> errors;
    std::function<void(QWidget* parent)> showingError;  // runs while an error is being shown
    std::deque<QString> answers;  // the file dialogs' answers in turn; none left: cancelled
    std::function<void()> duringFileDialog;  // runs while a file dialog is being shown
    std::vector<FileDialogRequest> requests;
    std::vector<QUrl> opened;
    std::deque<SaveChangesAnswer> saveAnswers;  // none left: the changes are discarded
    std::vector<QString> saveQuestions;         // the map names asked about
    std::deque<SaveChangesAnswer> keepMovesAnswers;     // none left: the moves are dropped
    std::vector<std::pair<int, int>> keepMovesQuestions;  // the moves and pushes asked about
    std::vector<QString> aboutBoxes;
    std::vector<QString> messages;  // title, a line break, text
    std::function<void()> showingMessage;  // runs while a message box is being shown
    std::deque<bool> yesNoAnswers;  // the yes-or-no questions' answers in turn; none left: no
    std::vector<QString> questions;
    std::vector<QStringList> levelLists;  // the level choices asked, in turn
    std::vector<int> levelsSelected;      // the index each selected first
    std::vector<QImage> levelPreviews;    // the picture of each choice's last level
    int levelAnswer = 0;                  // the index each answers; -1 cancels
};

/// A started window with the first-run settings: a 60 x 50 map at cell size 8.
class StartedForm : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        StartForm();
    }
};

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline constexpr TPoint kUnsetPoint{-1, -1};
inline bool IsSetForTest(TPoint p) { return p.X >= 0 && p.Y >= 0; }
