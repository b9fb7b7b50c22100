/*
 * Tests the main panel, lv::Mainfrm, through a recording host fixture. Each test gets a new, shown
 * panel whose endProgram only counts calls. The test drives it by setting list rows, by sending
 * mouse and key events, or by calling menu handlers directly. It then checks the host's recorded
 * calls, the fixture's ui log and messages, files in the temp directory and widget state.
 * kExpected is compared with both the panel's lists and the lv::categories() dispatch rows. Probe
 * dialogs and action rows let runRow's conditions be tested without real tools.
 */
#include "panel/Mainfrm.h"

#include "core/Theme.h"
#include "panel/PanelTable.h"
#include "quorvelle/RunHold.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "tools/stored/frmMultiAnims.h"

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QKeyEvent>
#include <algorithm>

using namespace lvtest;

namespace {

// The entries as the panel must list them, category by category: the texts and their order, typed here
// apart from the panel's own list.
const std::vector<std::pair<QString, QStringList>> kExpected = {
    {"Alpha Masks",
     {"Alpha Mask Filter", "Copy Current Frame To Alpha", "Copy Swap Buffer To Alpha", "Alpha Wipes", "Alpha Fades",
      "Alpha Slides", "Export Anim as Animated Mask", "Import Animated Mask", "Animated Alpha Mask Filter"}},
    {"Transitions",
     {"Wipes", "Fades", "Doors", "Boxes", "Stripes/Weaves", "Pushes", "Rows/Columns", "Crosses", "Slides",
      "Threshold Mask", "Push Stripes", "Slide Stripes", "Block Out", "Dissolves", "Blinds", "Diamonds", "Iris",
      "Lines", "X Transition", "Circles", "Stretch/Squeeze"}},
    {"Filters",
     {"Toonify Filter", "Sketch Filter (Hard Line)", "Sketch Filter (Soft Line)", "NightVision", "Channel Threshold",
      "GreyOut"}},
    {"Other FX",
     {"Vertical Hold", "White Noise (TV Snow)", "Animated Threshold", "Ping Pong Animation", "Flicker", "Focus"}},
    {"Utilities",
     {"Frame Swapper", "Frame Copier", "Stored Animations", "Combine with Stored", "Composite with Stored",
      "Attach to Stored", "Anim to Spritesheet", "Import AnimGif", "Export To AnimGif", "Export Transparent PNG",
      "Export Anim To MNG"}},
};

// Collects the item texts in row order, so a whole list can be compared with kExpected in a single
// EXPECT_EQ.
QStringList items(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

// These are globals because runRow builds the ProbeDialog itself and the test cannot see the
// instance until afterwards; the test that uses them resets both to 0 first.
int g_probeBuilt = 0, g_probeFilled = 0;

// A minimal form for dialogRow. It counts its constructions and fill calls, so a test can tell
// whether runRow built a fresh instance and whether it ran the fill step.
class ProbeDialog : public QWidget {
public:
    ProbeDialog() { ++g_probeBuilt; }
    void fill() { ++g_probeFilled; }
};

class PanelTest : public HostFixture {
protected:
    // Recording is switched on before the panel is built, so the panel's own first host call is
    // captured; the first test checks it is Quo_SendFormObject(0).
    PanelTest() {
        host->setRecording(true);
        panel = std::make_unique<lv::Mainfrm>();
        // endProgram is replaced by a counter, so Quit and close can be checked without ending the
        // test process.
        panel->endProgram = [this] { ++ended; };
        panel->show();
    }
    // Slots panels opened by tests are top-level widgets that the panel does not delete here, so
    // they are removed first. Clearing the wallpaper picture stops one test's image from reaching
    // the next panel.
    ~PanelTest() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<lv::frmMultiAnims*>(w)) delete w;
        panel.reset();
        lv::setWallpaperPicture(QImage());
    }

    // Finds the entry's category and row in the dispatch table and selects them, category first,
    // because changing List1's row refills List2. For example, "Export Anim To MNG" gives List1
    // row 4 and List2 row 10 when the table matches kExpected.
    void select(const QString& entry) {
        const std::vector<lv::Category>& listed = lv::categories();
        for (size_t c = 0; c < listed.size(); ++c) {
            const std::vector<lv::DispatchRow>& rows = listed[c].rows;
            const auto at = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.entry == entry; });
            if (at == rows.end()) continue;
            panel->List1->setCurrentRow(static_cast<int>(c));
            panel->List2->setCurrentRow(static_cast<int>(at - rows.begin()));
            return;
        }
        // An unknown entry fails the test rather than leaving the previous selection in place.
        FAIL() << "no entry " << entry.toStdString();
    }
    // A double-click of the mouse on the selected entry.
    void doubleClick() {
        const QModelIndex at = panel->List2->currentIndex();
        // With no current index, the click goes to (2, 2) in the viewport instead of the centre of
        // an item.
        const QPoint pos = at.isValid() ? panel->List2->visualRect(at).center() : QPoint(2, 2);
        QMouseEvent e(QEvent::MouseButtonDblClick, pos, panel->List2->viewport()->mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->List2->viewport(), &e);
    }
    // A form marked with kReleasedProperty is skipped even while it is still a top-level widget.
    // So after Cancel this returns null, and a later call finds only a newly opened form.
    lv::frmMultiAnims* openSlotsPanel() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<lv::frmMultiAnims*>(w); f && f->isVisible() && !f->property(lv::kReleasedProperty).toBool())
                return f;
        return nullptr;
    }
    // Writes one byte; the Quit tests only check whether the file exists.
    void writeFile(const QString& name) {
        QFile f(temp(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }

    std::unique_ptr<lv::Mainfrm> panel;
    int ended = 0;
};

// The default height is 3285 twips, the value ShrinkThenGrow expects to get back.
TEST_F(PanelTest, StartsWithTheCategoriesAndTheFirstOnesEffects) {
    EXPECT_EQ(panel->windowTitle(), "Lumvane 1.2");
    EXPECT_EQ(host->calls().first(), "Quo_SendFormObject(0)");
    QStringList names;
    for (const auto& c : kExpected) names << c.first;
    EXPECT_EQ(items(*panel->List1), names);
    EXPECT_EQ(panel->List1Text(), "Alpha Masks");
    EXPECT_EQ(items(*panel->List2), kExpected[0].second);
    EXPECT_EQ(panel->List2Text(), "");
    EXPECT_EQ(lv::mainPanel(), panel.get());
    EXPECT_TRUE(panel->fullHeight());
    EXPECT_EQ(panel->heightTwips(), 3285);
}

// The captions as the Parts name them, each with the letter Alt reaches it by; no two letters alike in a menu.
TEST_F(PanelTest, MenusInTheirOrderEachWithItsOwnLetter) {
    // For each action, requires a character after '&' and fails if that letter (lowercased)
    // repeats within the same menu. It returns the texts with '&' removed, so "&File" gives the
    // letter 'f' and the text "File".
    auto texts = [](const QList<QAction*>& actions) {
        QStringList t;
        QSet<QChar> letters;
        for (QAction* a : actions) {
            const QString text = a->text();
            const qsizetype amp = text.indexOf('&');
            EXPECT_TRUE(amp >= 0 && amp + 1 < text.size()) << text.toStdString();
            if (amp >= 0 && amp + 1 < text.size()) {
                const QChar letter = text.at(amp + 1).toLower();
                EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
                letters.insert(letter);
            }
            t << QString(text).remove('&');
        }
        return t;
    };
    EXPECT_EQ(texts(panel->menuBar()->actions()), (QStringList{"File", "Tools", "Help", "[Shrink]"}));
    EXPECT_EQ(texts(panel->menuFile->actions()), (QStringList{"Open AnimGif", "Save As AnimGif", "Quit"}));
    EXPECT_EQ(texts(panel->menuTools->actions()),
              (QStringList{"Compositing Panel", "Combine with Stored", "Stored Animations Panel"}));
    EXPECT_EQ(texts(panel->menuHelp->actions()), QStringList{"About"});
}

TEST_F(PanelTest, EachCategoryListsItsEntriesOnceWithNothingSelected) {
    for (size_t c = 0; c < kExpected.size(); ++c) {
        panel->List1->setCurrentRow(static_cast<int>(c));
        // Runs the handler again for the category that setCurrentRow already chose. The list must
        // still match exactly, so entries must not be added twice.
        panel->List1_Click();  // chosen again: cleared before it is filled
        EXPECT_EQ(items(*panel->List2), kExpected[c].second) << kExpected[c].first.toStdString();
        EXPECT_TRUE(panel->List2->selectedItems().isEmpty());
    }
}

// A category chosen with the mouse, as a user does: the view moves its current row before it selects.
TEST_F(PanelTest, ClickingACategoryListsItsOwnEntries) {
    // The order goes backwards and repeats category 4, so both returning to a category and
    // choosing it again are covered.
    const int order[] = {1, 2, 4, 3, 0, 4};
    for (int c : order) {
        const QPoint pos = panel->List1->visualRect(panel->List1->model()->index(c, 0)).center();
        // The press carries the left button and the release carries none, as in a real click.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, pos, panel->List1->viewport()->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(panel->List1->viewport(), &e);
        }
        const auto& [name, entries] = kExpected[static_cast<size_t>(c)];
        EXPECT_EQ(panel->List1Text().toStdString(), name.toStdString());
        // The lists are joined into strings so that a mismatch prints readably.
        EXPECT_EQ(items(*panel->List2).join(" | ").toStdString(), entries.join(" | ").toStdString());
        EXPECT_TRUE(panel->List2->selectedItems().isEmpty());
    }
}

TEST_F(PanelTest, AnotherCategoryShowsItsEntriesFromTheTop) {
    select("Export Anim To MNG");
    panel->List2->scrollToBottom();
    // The Utilities list must actually scroll; otherwise the reset checked below would prove
    // nothing.
    ASSERT_GT(panel->List2->verticalScrollBar()->value(), 0);
    panel->List1->setCurrentRow(1);  // "Transitions"
    // The scroll position must be back at 0 as soon as the category changes, before any events are
    // processed.
    EXPECT_EQ(panel->List2->verticalScrollBar()->value(), 0);
    QCoreApplication::processEvents();  // the list lays its entries out later
    const QListWidgetItem* top = panel->List2->itemAt(2, 2);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(), "Wipes");
}

// Only Quo_StopAnimation may be recorded, and the panel stays shown.
TEST_F(PanelTest, DoubleClickWithNothingSelectedOnlyStopsPlayback) {
    host->clearCalls();
    doubleClick();
    EXPECT_EQ(host->calls(), QStringList{"Quo_StopAnimation"});
    EXPECT_TRUE(panel->isVisible());
}

// Return and Enter on an entry open it as a double-click does, and with nothing chosen only stop playback.
TEST_F(PanelTest, ReturnOrEnterOnAnEntryOpensIt) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The panel is shown again in each round, so the hidden-panel check means something for
        // both keys.
        panel->show();
        select("Stored Animations");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->List2, &press);
        lv::frmMultiAnims* opened = openSlotsPanel();
        ASSERT_NE(opened, nullptr) << key;
        EXPECT_FALSE(panel->isVisible());
        opened->cmdCancel_Click();
    }
    // Both the current row and the selection are cleared, so Return has no entry to open.
    panel->List2->setCurrentRow(-1);
    panel->List2->clearSelection();
    host->clearCalls();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->List2, &press);
    EXPECT_EQ(host->calls(), QStringList{"Quo_StopAnimation"});
}

// A dialog opens where the panel stands, whose place it takes while it is open; on the screen when it is larger.
TEST_F(PanelTest, ADialogOpensWhereThePanelStands) {
    const QRect screen = panel->screen()->availableGeometry();
    // The second position is near the bottom-right of the available area, where a dialog placed at
    // the panel's corner would run off the screen.
    for (const QPoint at : {QPoint(300, 40), QPoint(screen.right() - 60, screen.bottom() - 60)}) {
        panel->move(at);
        select("Stored Animations");
        doubleClick();
        lv::frmMultiAnims* opened = openSlotsPanel();
        ASSERT_NE(opened, nullptr);
        // The frame allowance is added so the check covers the window frame as well as the client
        // area.
        const QRect framed(opened->pos(), opened->size().grownBy(lv::kFrameAllowance));
        if (at.x() == 300) {
            EXPECT_EQ(opened->pos(), panel->pos());
        } else {
            EXPECT_TRUE(screen.contains(framed)) << framed.x() << "," << framed.y();
        }
        opened->cmdCancel_Click();
    }
}

// The panel and the dispatch agree: every entry the panel lists, category by category, finds its own row
// (no two entries alike), and the GIF menu's row is none the panel lists.
TEST_F(PanelTest, ThePanelsEntriesAreTheDispatchTablesRows) {
    // Each listed text must map to the row at the same index in its own category, so findRow
    // returns that exact row rather than one with a similar name elsewhere.
    QStringList listed;
    for (int c = 0; c < panel->List1->count(); ++c) {
        panel->List1->setCurrentRow(c);
        listed << items(*panel->List2);
        const std::vector<lv::DispatchRow>& rows = lv::categories()[static_cast<size_t>(c)].rows;
        for (int i = 0; i < panel->List2->count(); ++i)
            EXPECT_EQ(lv::findRow(panel->List2->item(i)->text()), &rows[static_cast<size_t>(i)])
                << panel->List2->item(i)->text().toStdString();
    }
    // The GIF menu's row exists in the dispatch table but is not listed anywhere in the panel.
    ASSERT_NE(lv::findRow(lv::kOpenAnimGifMenu), nullptr);
    EXPECT_FALSE(listed.contains(lv::kOpenAnimGifMenu));
    // "Wipe" is not a row although "Wipes" is, so findRow needs the full text.
    EXPECT_EQ(lv::findRow("Wipe"), nullptr);
}

// Cancel must show the panel again and release the form, so the next double-click opens a new one.
TEST_F(PanelTest, StoredAnimationsOpensTheSlotsPanelFreshAfterDone) {
    select("Stored Animations");  // no frame test: the host has no frames
    doubleClick();
    lv::frmMultiAnims* first = openSlotsPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(ui.log.isEmpty());

    first->cmdCancel_Click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(openSlotsPanel(), nullptr);

    doubleClick();
    lv::frmMultiAnims* second = openSlotsPanel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(PanelTest, FrameTestRefusesWithoutFramesAndOpensWithThem) {
    g_probeBuilt = g_probeFilled = 0;
    // A FrameTest row whose fill step is ProbeDialog::fill.
    const lv::DispatchRow row = lv::dialogRow<ProbeDialog>("Probe", lv::Condition::FrameTest, &ProbeDialog::fill);

    // Without frames, only the message appears: no dialog is built and the panel stays shown.
    panel->runRow(row, false);
    EXPECT_EQ(ui.messages, QStringList{"Must have animation in memory!"});
    EXPECT_EQ(g_probeBuilt, 0);
    EXPECT_TRUE(panel->isVisible());

    makeAnimation(2, 2, 3);
    panel->runRow(row, false);
    EXPECT_EQ(g_probeBuilt, 1);
    EXPECT_EQ(g_probeFilled, 1);
    EXPECT_TRUE(lv::openForm<ProbeDialog>().isVisible());
    EXPECT_FALSE(panel->isVisible());

    // After formDone, a run from a menu (true) builds a second dialog, but fill stays at 1.
    lv::formDone(lv::openForm<ProbeDialog>());
    panel->runRow(row, true);  // from a menu: no afterShow
    EXPECT_EQ(g_probeBuilt, 2);  // a fresh one after Done
    EXPECT_EQ(g_probeFilled, 1);
    // Deleted here because the fixture's destructor only deletes frmMultiAnims forms.
    delete &lv::openForm<ProbeDialog>();
}

TEST_F(PanelTest, QuestionRowsRunUnlessTheAnswerIsTwo) {
    int runs = 0;
    const lv::DispatchRow row =
        lv::actionRow("Probe", [&](lv::Mainfrm&) { ++runs; }, lv::Condition::Question, lv::kAskFrameToAlpha);
    // The answers are used in order: 2 refuses, and 1 and 7 both run, so any answer other than 2
    // goes ahead.
    ui.questionAnswers = {2, 1, 7};
    panel->runRow(row, false);
    EXPECT_EQ(runs, 0);
    panel->runRow(row, false);
    panel->runRow(row, false);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ui.log.first(),
              "question: \nOverwrite Alpha Channel with Current Frame?\n\nWarning: This cannot be undone.");
    EXPECT_TRUE(panel->isVisible());
}

// The alpha-mask entries act at once: their question or frame test, then their action; the panel stays.
TEST_F(PanelTest, AlphaMaskEntriesRunTheirActions) {
    // The fields are: the entry to open, the frames to create, the question answer, the boxes
    // expected in order, and the alpha value at (0, 0) afterwards.
    struct Case {
        QString entry;
        int frames, answer;
        QStringList boxes;
        int alpha;  // alpha at (0, 0) afterwards
    };
    const QString toAlpha = "question: \nOverwrite Alpha Channel with ";
    const Case cases[] = {
        {"Copy Current Frame To Alpha", 1, 1, {toAlpha + "Current Frame?\n\nWarning: This cannot be undone."}, 2},
        {"Copy Current Frame To Alpha", 1, 2, {toAlpha + "Current Frame?\n\nWarning: This cannot be undone."}, 9},
        {"Copy Swap Buffer To Alpha", 1, 1, {toAlpha + "Swap Buffer?\n\nWarning: This cannot be undone."}, 30},
        {"Export Anim as Animated Mask", 0, 0, {"message: Must have animation in memory!"}, 9},
        {"Export Anim as Animated Mask", 1, 0, {"save: Save Animated Alpha Mask"}, 9},
        {"Import Animated Mask", 1, 1,
         {"question: \nThis will overwrite the current buffer!\n\nProceed?", "open: Import Animated Alpha Mask"}, 9},
        {"Import Animated Mask", 1, 2, {"question: \nThis will overwrite the current buffer!\n\nProceed?"}, 9},
    };
    for (const Case& c : cases) {
        makeAnimation(1, 1, c.frames);  // frame 0 is (1, 2, 3): grey 2
        // Swap planes of 30 and an alpha of 9 show where the alpha came from: 2 from the frame's
        // grey, 30 from the swap buffer, 9 if nothing changed.
        for (int ch = 0; ch < 3; ++ch) host->model().setSwap(static_cast<quorvelle::Channel>(ch), lv::ColorPlane(1, 1, 30));
        host->model().setAlpha(lv::ColorPlane(1, 1, 9));
        host->workSaved();  // nothing of the user's to lose: no question of the host's
        ui.clear();
        ui.questionAnswers = {c.answer};
        // Each file dialog gets an empty name, so export and import log their box and the alpha
        // stays 9.
        ui.fileAnswers = {""};
        select(c.entry);

        doubleClick();

        EXPECT_EQ(ui.log, c.boxes) << c.entry.toStdString();
        EXPECT_EQ(host->model().alpha().at(0, 0), c.alpha) << c.entry.toStdString();
        EXPECT_TRUE(panel->isVisible());
        // Answers this case did not use are not left queued after the loop.
        ui.questionAnswers.clear();
        ui.fileAnswers.clear();
    }
}

// A direct action (an animated mask's import or export) is a run: the user's input waits until it is over.
TEST_F(PanelTest, ADirectActionHoldsTheInputWhileItRuns) {
    bool held = false;
    // The hold is read from inside the action: it must be on while the action runs and off once
    // runRow returns.
    panel->runRow(lv::actionRow("Probe", [&](lv::Mainfrm&) { held = quorvelle::RunHold::holding(); }), false);
    EXPECT_TRUE(held);
    EXPECT_FALSE(quorvelle::RunHold::holding());
}

TEST_F(PanelTest, AnActionThatFailsIsReported) {
    // The exception's text is reported as a message instead of escaping runRow.
    const lv::DispatchRow row = lv::actionRow("Probe", [](lv::Mainfrm&) { throw std::runtime_error("broken"); });
    panel->runRow(row, false);
    EXPECT_EQ(ui.messages, QStringList{"broken"});
}

TEST_F(PanelTest, MenusSkipThePlaybackStop) {
    host->clearCalls();
    panel->menuStored_Click();
    EXPECT_NE(openSlotsPanel(), nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(host->calls().contains("Quo_StopAnimation"));

    panel->show();
    for (auto click : {&lv::Mainfrm::menuExportAnimGif_Click, &lv::Mainfrm::menuComposite_Click,
                       &lv::Mainfrm::menuCombine_Click, &lv::Mainfrm::menuImportAnimGif_Click}) {
        // A handler is only clicked when findRow finds no row for its entry; after such a click
        // the panel must stay shown.
        if (click == &lv::Mainfrm::menuExportAnimGif_Click && lv::findRow("Export To AnimGif")) continue;
        if (click == &lv::Mainfrm::menuComposite_Click && lv::findRow("Composite with Stored")) continue;
        if (click == &lv::Mainfrm::menuCombine_Click && lv::findRow("Combine with Stored")) continue;
        if (click == &lv::Mainfrm::menuImportAnimGif_Click && lv::findRow(lv::kOpenAnimGifMenu)) continue;
        (panel.get()->*click)();
        EXPECT_TRUE(panel->isVisible());
    }
}

TEST_F(PanelTest, ShrinkThenGrow) {
    const int fullPixels = panel->height();
    // Shrinking sets 600 twips and the caption "[Grow]". Growing again restores both the 3285
    // twips and the exact pixel height.
    panel->menuMinimize_Click();
    EXPECT_EQ(panel->menuMinimize->text().remove('&'), "[Grow]");
    EXPECT_EQ(panel->heightTwips(), 600);
    EXPECT_FALSE(panel->fullHeight());
    EXPECT_LT(panel->height(), fullPixels);
    panel->menuMinimize_Click();
    EXPECT_EQ(panel->menuMinimize->text().remove('&'), "[Shrink]");
    EXPECT_EQ(panel->heightTwips(), 3285);
    EXPECT_EQ(panel->height(), fullPixels);
}

TEST_F(PanelTest, AboutShowsThreeLinesAndGivesThePanelBack) {
    panel->menuAbout_Click();
    // One message whose first of three lines is the title; the panel must be enabled again
    // afterwards.
    ASSERT_EQ(ui.messages.size(), 1);
    const QStringList lines = ui.messages.first().split('\n');
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.first(), "Lumvane 1.2");
    EXPECT_TRUE(panel->isEnabled());
}

struct QuitCase {
    bool animUndo;
    // deleted says whether the undo files that were written are gone afterwards.
    int answer;  // 0: no question expected
    bool deleted;
};

TEST_F(PanelTest, QuitAsksOnlyWhenTheAnimationUndoExists) {
    // With no animation undo file there is no question and nothing is deleted. Answer 2 keeps all
    // the files, and answer 1 deletes all of them.
    const QuitCase cases[] = {{false, 0, false}, {true, 2, false}, {true, 1, true}};
    for (const QuitCase& c : cases) {
        if (c.animUndo) writeFile("AnimUndo.dat");
        writeFile("AlphaUndo.dat");
        writeFile("SwapUndo.dat");
        ui.clear();
        if (c.answer) ui.questionAnswers = {c.answer};
        host->setLocked(true);
        ended = 0;

        panel->menuQuit_Click();

        EXPECT_EQ(ui.log.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(ui.log.first(), "question: \nClear Animation Undo file?");
        }
        EXPECT_EQ(QFile::exists(temp("AlphaUndo.dat")), !c.deleted);
        EXPECT_EQ(QFile::exists(temp("SwapUndo.dat")), !c.deleted);
        EXPECT_EQ(QFile::exists(temp("AnimUndo.dat")), c.animUndo && !c.deleted);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(host->locked());  // Quit ends at once, without unlocking
        // Removes the animation undo file that answer 2 leaves behind, so no case or later test
        // starts with it.
        QFile::remove(temp("AnimUndo.dat"));
    }
}

// AlphaUndo.dat is never written here; the files that do exist are still deleted and no message is
// shown.
TEST_F(PanelTest, YesDeletesOnlyTheFilesThatExist) {
    writeFile("AnimUndo.dat");
    writeFile("SwapUndo.dat");
    ui.questionAnswers = {1};
    panel->menuQuit_Click();
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_FALSE(QFile::exists(temp("SwapUndo.dat")));
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Unlike Quit, closing unlocks the host and clears the busy pointer; endProgram is still called
// exactly once.
TEST_F(PanelTest, ClosingThePanelCleansUpAndReleasesTheHost) {
    writeFile("AnimUndo.dat");
    ui.questionAnswers = {1};
    host->setLocked(true);
    host->setBusyPointer(true);
    panel->close();
    QCoreApplication::processEvents();  // the close is answered from the event loop
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_FALSE(host->locked());
    EXPECT_FALSE(host->busyPointer());
    EXPECT_EQ(ended, 1);
}

TEST_F(PanelTest, DefaultThemeColoursTheListsAndLabels) {
    // The default theme colours: list and label fill, list and label text, and the central
    // widget's window colour below.
    const QColor fill(85, 85, 102), text(255, 238, 136);
    for (QWidget* w : {panel->List1, panel->List2}) {
        EXPECT_EQ(w->palette().color(QPalette::Base), fill);
        EXPECT_EQ(w->palette().color(QPalette::Text), text);
    }
    for (QWidget* w : {panel->lblCategory, panel->lblPlugins}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), fill);
        EXPECT_EQ(w->palette().color(QPalette::WindowText), text);
    }
    EXPECT_EQ(panel->centralWidget()->palette().color(QPalette::Window), QColor(143, 149, 158));
}

// The wallpaper is loaded into the hidden Image1 and the shared picture, but the central widget
// has no tiled texture until it is first shown.
TEST_F(PanelTest, WallpaperIsLoadedHiddenButNotTiledBeforeTheFirstShow) {
    QImage tile(6, 4, QImage::Format_RGB32);
    tile.fill(Qt::green);
    tile.save(temp("wall.bmp"));
    host->setWallpaper(temp("wall.bmp"));
    lv::Mainfrm fresh;
    EXPECT_FALSE(fresh.Image1->isVisible());
    EXPECT_EQ(fresh.Image1->pixmap().size(), QSize(6, 4));
    EXPECT_EQ(lv::wallpaperPicture().size(), QSize(6, 4));
    EXPECT_TRUE(fresh.centralWidget()->palette().brush(QPalette::Window).textureImage().isNull());

    host->setWallpaper(temp("missing.bmp"));
    // The shared picture is cleared so the earlier wallpaper does not reach the new panel; a
    // missing file gives a null pixmap and no message.
    lv::setWallpaperPicture(QImage());
    lv::Mainfrm without;
    EXPECT_TRUE(without.Image1->pixmap().isNull());
    EXPECT_TRUE(ui.messages.isEmpty());
}

}  // namespace
