// The window itself: caption, controls with their captions, hints, ranges, lists and tags,
// the status bars, the about panel's links and the skin.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

#include "AboutLinks.h"
#include "FormFixture.h"
#include "PanelStatusBar.h"

using WindowTest = StartedForm;

// Checks caption, hint and fit for each command and tool button from one table, so a renamed,
// re-hinted or narrowed control fails with its own caption in the message.
TEST_F(WindowTest, CaptionAndButtonsAreAsDesigned) {
    EXPECT_EQ(form->windowTitle(), "untitled - Kestrow Ver 1.1  2004.06.02");
    const struct {
        QAbstractButton* button;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {ui().sbClear, "Road", "Paint the road on map"},
        {ui().sbWall, "Wall", "Paint the wall on map"},
        {ui().sbSokoban, "Start", "Paint the start point on map"},
        {ui().sbBox, "Box", "Paint the box on map"},
        {ui().sbTarget, "End", "Paint the end point on map"},
        {ui().bbOpen, "Open Map", "Open a map file"},
        {ui().bbSave, "Save Map", "Save the map as file"},
        {ui().Button5, "Save AS XSB", ""},
        {ui().bbRandom, "Random", "Place the start/box/end  point randomly"},
        {ui().bbRandomWall, "Random Wall", ""},
        {ui().bbClear, "Clear All", "Clear all the map"},
        {ui().bbReset, "Reset Map", "Clear searched nodes"},
        {ui().bbMoveSearch, "Search Move Path", "Find the move path"},
        {ui().bbPushSearch, "Search Push Path (BP)", "Find the push path(Best push with best move)"},
        {ui().BitBtn1, "Search Push Path (BM)", "Find the push path(Best move with best push)"},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->toolTip(), b.hint) << b.caption;
        // Every caption fits its button at the window's font.
        const bool besideIcon = qobject_cast<QPushButton*>(b.button) && !b.button->icon().isNull();
        const int room = b.button->width() - (besideIcon ? 20 : 2);
        EXPECT_LE(b.button->fontMetrics().horizontalAdvance(b.caption), room) << b.caption;
    }
    // The two push searches are told apart by their "tag" property: 0 for the best-push search and
    // 1 for the best-move search, as their hints read.
    EXPECT_EQ(ui().bbPushSearch->property("tag").toInt(), 0);
    EXPECT_EQ(ui().BitBtn1->property("tag").toInt(), 1);
    // The five paint tools share one look: flat until hovered, caption under the icon, and a fixed
    // 32 by 37 size.
    for (QToolButton* tool : {ui().sbClear, ui().sbWall, ui().sbSokoban, ui().sbBox, ui().sbTarget}) {
        EXPECT_TRUE(tool->autoRaise());
        EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(tool->size(), QSize(32, 37));
    }
    // Every child must keep the 8-point font, or the fit checks above and below would measure with
    // other metrics; a failure names the widget's class and object name.
    EXPECT_EQ(form->font().pointSize(), 8);
    for (const QWidget* w : form->findChildren<QWidget*>())
        EXPECT_EQ(w->font().pointSize(), 8) << w->metaObject()->className() << " " << w->objectName().toStdString();
}

TEST_F(WindowTest, FieldsAndListsAreAsDesigned) {
    const struct {
        QSpinBox* spin;
        int minimum, maximum, value;
        const char* hint;
    } spins[] = {
        {ui().SECellWidth, 2, 60, 8, "Adjust the block width"},
        {ui().SEMapWidth, 8, 1000, 60, "Adjust the map width"},
        {ui().SEMapHeight, 8, 1000, 50, "Adjust the map height"},
    };
    for (const auto& s : spins) {
        EXPECT_EQ(s.spin->minimum(), s.minimum);
        EXPECT_EQ(s.spin->maximum(), s.maximum);
        EXPECT_EQ(s.spin->value(), s.value);
        EXPECT_EQ(s.spin->singleStep(), 1);
        // With keyboard tracking off, the typed value reaches the program only on Enter or focus
        // loss, which SizeTest relies on.
        EXPECT_FALSE(s.spin->keyboardTracking());  // typing applies when it ends
        EXPECT_EQ(s.spin->toolTip(), s.hint);
    }
    EXPECT_EQ(ui().Label1->text(), "CellWidth:");
    EXPECT_EQ(ui().Label2->text(), "MapWidth:");
    EXPECT_EQ(ui().Label3->text(), "MapHeight:");

    const QStringList moves = {"(4 Dir) Breadth-First Search", "(4 Dir) A* H=dx+dy", "(8 Dir) Breadth-First Search"};
    const QStringList pushes = {"Breadth-First Search", "A* H=dx+dy"};
    // The move list goes on with the grid searches (GridSearchWindowTest); its first entries are these.
    for (auto [combo, items] : {std::pair{ui().ComboBox1, moves}, std::pair{ui().ComboBox2, pushes}}) {
        // ComboBox1 holds eight more entries after the three checked here, so it must count 11;
        // ComboBox2 holds exactly its two.
        ASSERT_EQ(combo->count(), combo == ui().ComboBox1 ? items.size() + 8 : items.size());
        for (int i = 0; i < items.size(); ++i) EXPECT_EQ(combo->itemText(i), items[i]);
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->toolTip(), "Select the algorithm");
    }
}

// The status bar starts with captions in the even panels and empty figure panels between them.
TEST_F(WindowTest, StatusBarHasEightPanelsAndStartsWithItsCaptions) {
    const char* texts[8] = {"Searched Nodes", "", "Move steps", "", "Push steps", "", "Search time", ""};
    const int widths[8] = {90, 50, 65, 50, 65, 50, 70, 50};
    ASSERT_EQ(ui().StatusBar1->panelCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ui().StatusBar1->panelText(i), texts[i]);
        QLabel* panel = ui().StatusBar1->panel(i);
        // The designed widths are lower bounds: a panel may grow, never shrink below them.
        EXPECT_GE(panel->width(), widths[i]);
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(texts[i]), panel->contentsRect().width()) << texts[i];
        // Panels sit side by side inside the bar, none cut off at its end.
        EXPECT_LE(panel->geometry().right(), ui().StatusBar1->contentsRect().right()) << i;
    }
    // The search time shows a usual figure whole.
    QLabel* time = ui().StatusBar1->panel(7);
    // Panel 7 starts empty, so this sample reading checks that its width already holds a typical
    // time.
    EXPECT_LE(time->fontMetrics().horizontalAdvance("12.34568 ms"), time->contentsRect().width());
    EXPECT_TRUE(ui().Memo1->toPlainText().isEmpty());
}

// Each figure panel must hold the widest text a search can put there, at both window sizes.
TEST_F(WindowTest, EveryFigureShowsWholeAtTheDefaultAndTheSmallestWindowSize) {
    // The widest figures a search can give: ten digits of nodes or steps, and the longest
    // forms of the time.
    const QString figures[8] = {"", "8888888888", "", "8888888888", "", "8888888888", "", ""};
    const QStringList times = {"0.00001234568 ms", "8.888888E-06 ms", "8888888 ms", "8.888888E+07 ms"};
    // The test runs once at the current size and once at 1 by 1, which the window raises to its
    // smallest size, so the default and the tightest layouts are both checked.
    for (const QSize size : {form->size(), QSize(1, 1)}) {
        form->resize(size);  // the window keeps to its smallest size
        QCoreApplication::processEvents();
        SCOPED_TRACE(form->width());
        const QRect bar = ui().StatusBar1->contentsRect();
        // The bar's right edge, mapped into window coordinates, may not run past the window's own
        // right edge.
        EXPECT_LE(ui().StatusBar1->mapTo(form.get(), bar.topRight()).x(), form->rect().right());
        for (int i : {1, 3, 5, 7}) {
            QLabel* panel = ui().StatusBar1->panel(i);
            EXPECT_LE(panel->geometry().right(), bar.right()) << i;
            // Panels 1, 3 and 5 are tried with ten eights; panel 7 with each of the four time
            // forms in turn.
            const QStringList texts = i == 7 ? times : QStringList{figures[i]};
            for (const QString& text : texts)
                EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), panel->contentsRect().width()) << text.toStdString();
        }
    }
}

// Entering a control puts its tooltip in StatusBarHits and leaving clears it; the same enter event
// then serves LabelURL, which is not one of the buttons.
TEST_F(WindowTest, HintLineShowsTheHintOfTheControlUnderThePointer) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(ui().bbOpen, &enter);
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "Open a map file");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ui().bbOpen, &leave);
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "");
    QApplication::sendEvent(ui().LabelURL, &enter);
    EXPECT_EQ(ui().StatusBarHits->currentMessage(), "Visit the author's website");
}

class LinkTest : public StartedForm {
protected:
    // Sends a bare move with no button held, at `at` in the widget's own coordinates, as the
    // pointer passing over would.
    void MoveOver(QWidget* widget, QPoint at = {2, 2}) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // Hovered means no underline and text in (255, 0, 0); plain means underlined text in (0, 0,
    // 128).
    static bool LooksHovered(const QLabel* link) {
        return !link->font().underline() && link->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
    }
    static bool LooksPlain(const QLabel* link) {
        return link->font().underline() && link->palette().color(QPalette::WindowText) == QColor(0, 0, 128);
    }
};

// Hovering one link leaves the other plain; the hover moves with the pointer from link to link.
TEST_F(LinkTest, HoverLooksFollowThePointer) {
    EXPECT_TRUE(LooksPlain(ui().LabelMail));
    EXPECT_TRUE(LooksPlain(ui().LabelURL));
    MoveOver(ui().LabelMail);
    EXPECT_TRUE(LooksHovered(ui().LabelMail));
    EXPECT_TRUE(LooksPlain(ui().LabelURL));
    MoveOver(ui().LabelURL);
    EXPECT_TRUE(LooksHovered(ui().LabelURL));
    EXPECT_TRUE(LooksPlain(ui().LabelMail));
    // Over another label of the panel the look stays; over its bare area both turn plain.
    MoveOver(ui().Label5);
    EXPECT_TRUE(LooksHovered(ui().LabelURL));
    // A point 150 pixels across and 4 above Panel4's bottom is bare panel, and reaching it turns
    // both links plain.
    MoveOver(ui().Panel4, {150, ui().Panel4->height() - 4});
    EXPECT_TRUE(LooksPlain(ui().LabelURL));
    EXPECT_TRUE(LooksPlain(ui().LabelMail));
}

// The fixture's `opened` list records, in click order, the URLs the link clicks hand on.
TEST_F(LinkTest, ClicksHandTheAddressesToTheDesktop) {
    EXPECT_EQ(ui().LabelMail->text(), QStringLiteral("EMail: ") + kMakerMail);
    EXPECT_EQ(ui().LabelURL->text(), QStringLiteral("URL: ") + kMakerUrl);
    EXPECT_EQ(ui().LabelMail->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(ui().LabelMail, Qt::LeftButton, {}, {3, 3});
    QTest::mouseClick(ui().LabelURL, Qt::LeftButton, {}, {3, 3});
    // The mail click yields a mailto: URL built from kMakerMail; the web click yields kMakerUrl as
    // it stands.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("mailto:") + kMakerMail));
    EXPECT_EQ(opened[1], QUrl(QString::fromLatin1(kMakerUrl)));
    // Every text of the about panel fits inside it.
    for (QLabel* label : ui().Panel4->findChildren<QLabel*>())
        EXPECT_LE(label->geometry().right(), ui().Panel4->contentsRect().right()) << label->text().toStdString();
}

// apply marks each skinned widget with the kMark property; a button with tag 99 is skipped, and a
// label is not among the controls skinned by default.
TEST(SkinTest, SkinsTheListedControlsAndSparesTag99) {
    QWidget window;
    auto* plain = new QPushButton("plain", &window);
    auto* skinned = new QPushButton("skinned", &window);
    auto* label = new QLabel("label", &window);
    plain->setProperty("tag", 99);
    TSkinData skin;
    skin.apply(&window);
    // An invalid property means the mark was never set, not set to false.
    EXPECT_FALSE(plain->property(TSkinData::kMark).isValid());
    EXPECT_TRUE(skinned->property(TSkinData::kMark).toBool());
    EXPECT_FALSE(label->property(TSkinData::kMark).isValid());
    EXPECT_FALSE(window.styleSheet().isEmpty());

    // Controls not in the list are left alone.
    QWidget other;
    auto* button = new QPushButton("b", &other);
    TSkinData comboOnly;
    // With SkinControls holding only xcCombo, push buttons are left unmarked.
    comboOnly.SkinControls = TSkinData::xcCombo;
    comboOnly.apply(&other);
    EXPECT_FALSE(button->property(TSkinData::kMark).isValid());
}

// The window applies the skin at start: a command button, a tool button and a panel all carry the
// mark.
TEST_F(WindowTest, TheWindowIsSkinned) {
    EXPECT_TRUE(ui().bbOpen->property(TSkinData::kMark).toBool());
    EXPECT_TRUE(ui().sbWall->property(TSkinData::kMark).toBool());
    EXPECT_TRUE(ui().Panel3->property(TSkinData::kMark).toBool());
}
