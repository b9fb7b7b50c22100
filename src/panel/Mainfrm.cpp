/*
 * Builds the effects panel: a category list whose selection fills an effect list, and menus, both
 * leading through runEntry to the dispatch rows. A row's condition is checked first; then it
 * either opens a dialog and hides the panel, or runs a direct action under an input block. The
 * shrink item toggles the window between two fixed heights while full_ tracks which is shown.
 * Closing and quitting go through requestEnd and Quit_With_Cleanup, which ask mayEnd, offer to
 * delete the undo files and then call endProgram.
 */
#include "panel/Mainfrm.h"

#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/InputBlock.h"
#include "core/Theme.h"
#include "core/UndoStore.h"
#include "dialog/FrameDescription.h"
#include "panel/PanelTable.h"
#include "quorvelle/ImageFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

namespace lv {

namespace {

constexpr int kClientWidthTwips = 4635;
constexpr int kClientHeightTwips = 2670;
constexpr int kFullHeightTwips = 3285;
constexpr int kShrunkHeightTwips = 600;
// Title bar, menu bar and borders: what the window's height has beyond its client area.
constexpr int kNonClientTwips = kFullHeightTwips - kClientHeightTwips;

}  // namespace

// endProgram starts as an exit of the event loop with code 0.
Mainfrm::Mainfrm() : endProgram([] { QCoreApplication::exit(0); }) {
    setWindowTitle(QStringLiteral("Lumvane 1.2"));
    setFont(formFont());
    auto* client = new QWidget(this);
    setCentralWidget(client);

    lblCategory = new QLabel(QStringLiteral("Categories"), client);
    lblCategory->setGeometry(twipsRect(240, 120, 1455, 255));
    List1 = new QListWidget(client);
    List1->setGeometry(twipsRect(240, 360, 1455, 2130));
    lblPlugins = new QLabel(QStringLiteral("Plug-ins"), client);
    lblPlugins->setGeometry(twipsRect(2040, 120, 2415, 255));
    List2 = new QListWidget(client);
    List2->setGeometry(twipsRect(2040, 360, 2415, 2130));
    Image1 = new QLabel(client);
    Image1->hide();
    // Never shown; the Open AnimGif row passes it to Import_Anim_Gif_Direct.
    TempPic = new PictureBox(client, 0);
    TempPic->hide();
    TempImg = new QLabel(client);
    TempImg->hide();

    buildMenus();
    // The window starts at full height, which matches the [&Shrink] caption and the full_ set
    // below.
    setHeightTwips(kFullHeightTwips);

    // On the selection, not the current row: a mouse press moves the current row before it selects, and the
    // category's text is its selected entry.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { guarded(host_, [this] { List1_Click(); }); });
    // The viewport receives the mouse double-clicks and the list itself the key presses;
    // eventFilter tells them apart by watched.
    List2->viewport()->installEventFilter(this);
    List2->installEventFilter(this);

    // Form_Load
    setMainPanel(this);
    host_.Quo_SendFormObject(this, 0);
    Fill_Categories();
    // In single selection this also selects row 0, so itemSelectionChanged fires and List1_Click
    // fills the effect list for the first category.
    List1->setCurrentRow(0);
    Apply_Theme();
    full_ = true;
}

void Mainfrm::buildMenus() {
    // Each caption with the letter that Alt reaches it by ("&").
    menuFile = menuBar()->addMenu(QStringLiteral("&File"));
    menuImportAnimGif =
        menuFile->addAction(QStringLiteral("&Open AnimGif"), this, [this] { menuImportAnimGif_Click(); });
    menuExportAnimGif =
        menuFile->addAction(QStringLiteral("&Save As AnimGif"), this, [this] { menuExportAnimGif_Click(); });
    menuQuit = menuFile->addAction(QStringLiteral("&Quit"), this, [this] { menuQuit_Click(); });
    menuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    menuComposite = menuTools->addAction(QStringLiteral("Com&positing Panel"), this, [this] { menuComposite_Click(); });
    menuCombine = menuTools->addAction(QStringLiteral("&Combine with Stored"), this, [this] { menuCombine_Click(); });
    menuStored = menuTools->addAction(QStringLiteral("&Stored Animations Panel"), this, [this] { menuStored_Click(); });
    menuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    menuAbout = menuHelp->addAction(QStringLiteral("&About"), this, [this] { menuAbout_Click(); });
    // Added straight to the menu bar, so it acts as a button; its text flips between Shrink and
    // Grow.
    menuMinimize = menuBar()->addAction(QStringLiteral("[&Shrink]"));
    connect(menuMinimize, &QAction::triggered, this, [this] { guarded(host_, [this] { menuMinimize_Click(); }); });
}

void Mainfrm::setHeightTwips(int t) {
    heightTwips_ = t;
    // Qt's window height has the menu bar in it but not the title bar.
    const int menu = menuBar()->sizeHint().height();
    // At full height t - kNonClientTwips is 3285 - 615 = 2670, the client area; shrunk it is 600 -
    // 615 = -15, so max leaves just the menu bar's height.
    setFixedSize(twips(kClientWidthTwips), std::max(menu, twips(t - kNonClientTwips) + menu));
}

void Mainfrm::Apply_Theme() {
    const ThemeColors t = readTheme();
    setColors(*List1, t.textboxFill(), t.textboxText());
    setColors(*List2, t.textboxFill(), t.textboxText());
    setBackColor(*centralWidget(), kBackdropColor);
    setColors(*lblCategory, t.textboxFill(), t.textboxText());
    setColors(*lblPlugins, t.textboxFill(), t.textboxText());
    // The wallpaper step ends quietly at its first failure; the colours stay.
    try {
        // An empty path or an unreadable picture leaves Image1 hidden and the wallpaper unchanged.
        const QString path = host_.Quo_WallpaperFilename();
        Image1->hide();
        const QImage picture = path.isEmpty() ? QImage() : quorvelle::readPicture(path);
        if (picture.isNull()) return;
        Image1->setPixmap(QPixmap::fromImage(picture));
        Image1->resize(picture.size());
        setWallpaperPicture(picture);
        Draw_Pattern(*this);
    } catch (const std::exception&) {
    }
}

void Mainfrm::Fill_Categories() {
    for (const Category& c : categories()) List1->addItem(c.name);
}

QString Mainfrm::List1Text() const {
    // The first selected item, or empty when nothing is selected, as after List1_Click refills the
    // effect list.
    const auto items = List1->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

QString Mainfrm::List2Text() const {
    const auto items = List2->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void Mainfrm::List1_Click() {
    List2->clear();
    const QString name = List1Text();
    // Only the category whose name equals the selected text adds entries; an unknown text leaves
    // the list empty.
    for (const Category& c : categories())
        if (c.name == name)
            for (const DispatchRow& r : c.rows) List2->addItem(r.entry);
    List2->setCurrentRow(-1);
    List2->scrollToTop();  // the list keeps its scroll position across a clear
}

bool Mainfrm::eventFilter(QObject* watched, QEvent* event) {
    // A double-click anywhere in the effect list, on an entry or not.
    if (watched == List2->viewport() && event->type() == QEvent::MouseButtonDblClick) List2_DblClick();
    // Return or Enter in the effect list does what a double-click does.
    if (watched == List2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            List2_DblClick();
            // Consumed, so the list does not also handle the key.
            return true;
        }
    }
    // Everything else, the double-click included, goes on to the base handling.
    return QMainWindow::eventFilter(watched, event);
}

void Mainfrm::List2_DblClick() { Run_Selected_Effect(); }

void Mainfrm::Run_Selected_Effect() {
    try {
        // Playback stops before any entry runs; if stopping throws, the error is shown and nothing
        // runs.
        host_.Quo_StopAnimation();
    } catch (const std::exception& e) {
        reportError(host_, e);
        return;
    }
    // false: the entry came from the list, so an effect's afterShow runs.
    runEntry(List2Text(), false);
}

void Mainfrm::runEntry(const QString& entry, bool fromMenu) {
    // A text with no row, such as an empty selection, does nothing.
    if (const DispatchRow* row = findRow(entry)) runRow(*row, fromMenu);
}

void Mainfrm::runRow(const DispatchRow& row, bool fromMenu) {
    try {
        switch (row.condition) {
        case Condition::None:
            break;
        case Condition::FrameTest:
            if (host_.Quo_GetTotalFrames() == 0) {
                host_.Quo_MessageBox(kNeedAnimation);
                return;
            }
            break;
        case Condition::Question:
            if (host_.Quo_QuestionBox(row.question) == 2) return;
            break;
        }
        // A row with both open and run only opens.
        if (row.open) {
            QWidget* dialog = row.open();
            // Menu items skip afterShow, so a dialog opened from a menu starts without that step.
            if (!fromMenu && row.afterShow) row.afterShow(*dialog);
            // The panel hides only after the dialog is shown; formDone shows it again.
            hide();
        } else if (row.run) {
            // A direct action is a run like any other: the input waits, and the host shows how far it is.
            const InputBlock running;
            // running lives until the action returns or throws, so input stays blocked for the
            // whole action.
            row.run(*this);
        }
    } catch (const std::exception& e) {
        // A throw before hide() leaves the panel shown.
        reportError(host_, e);
    }
}

void Mainfrm::menuImportAnimGif_Click() { runEntry(kOpenAnimGifMenu, true); }
void Mainfrm::menuExportAnimGif_Click() { runEntry(kExportAnimGifEntry, true); }
void Mainfrm::menuQuit_Click() { Quit_With_Cleanup(); }
void Mainfrm::menuComposite_Click() { runEntry(kCompositeEntry, true); }
void Mainfrm::menuCombine_Click() { runEntry(kCombineEntry, true); }
void Mainfrm::menuStored_Click() { runEntry(kStoredAnimationsEntry, true); }

void Mainfrm::menuAbout_Click() {
    // Disabled while the message box is up, then enabled and focused again whether or not it
    // failed.
    setEnabled(false);
    try {
        host_.Quo_MessageBox(QStringLiteral("Lumvane 1.2\n(c) The Lumvane developers\nhttps://lumvane.example"));
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
    setEnabled(true);
    activateWindow();
    setFocus();
}

void Mainfrm::menuMinimize_Click() {
    if (full_) {
        menuMinimize->setText(QStringLiteral("[&Grow]"));
        setHeightTwips(kShrunkHeightTwips);
        full_ = false;
    } else {
        menuMinimize->setText(QStringLiteral("[&Shrink]"));
        setHeightTwips(kFullHeightTwips);
        full_ = true;
    }
}

void Mainfrm::clearUndoFiles() {
    // Everything hinges on the animation undo file: without it, or with the question answered 2,
    // no undo file is touched.
    const QString anim = host_.Quo_GetTempDir() + "/AnimUndo.dat";
    if (!QFile::exists(anim)) return;
    if (host_.Quo_QuestionBox(QStringLiteral("\nClear Animation Undo file?")) == 2) return;
    QFile::remove(anim);
    // The other undo files go only after the animation file is removed, each only if present.
    for (const QString& name : {QStringLiteral("AlphaUndo.dat"), QStringLiteral("SwapUndo.dat"), QString(kUndoRecord)}) {
        const QString path = host_.Quo_GetTempDir() + "/" + name;
        if (QFile::exists(path)) QFile::remove(path);
    }
}

bool Mainfrm::hostLetsEnd() {
    try {
        // No mayEnd means the program may end; a throw from it is reported and counts as a
        // refusal.
        return !mayEnd || mayEnd();
    } catch (const std::exception& e) {
        reportError(host_, e);
        return false;
    }
}

void Mainfrm::Quit_With_Cleanup() {
    if (!hostLetsEnd()) return;
    try {
        // A failed clean-up is reported but does not stop the program ending.
        clearUndoFiles();
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
    // At once: the host's pointer and lock are left as they are on this path.
    endProgram();
}

void Mainfrm::requestEnd(Ending how) {
    // A second request while one is queued is dropped.
    if (endRequested_) return;
    endRequested_ = true;
    // Deferred to the event loop, so closeEvent returns before the ending runs.
    QTimer::singleShot(0, this, [this, how] {
        if (how == Ending::Quit) {
            Quit_With_Cleanup();
        } else if (hostLetsEnd()) {
            // Form_QueryUnload: the clean-up; Form_Unload: the host released, the program ended.
            try {
                clearUndoFiles();
            } catch (const std::exception& err) {
                reportError(host_, err);
            }
            try {
                // Unlike the Quit path, a close releases the host's pointer and lock before
                // ending.
                host_.Quo_RestorePointer();
                host_.Quo_Unlock();
            } catch (const std::exception& err) {
                reportError(host_, err);
            }
            endProgram();
        }
        // Reached when the ending was refused or endProgram returned, so a later close can ask
        // again.
        endRequested_ = false;
    });
}

void Mainfrm::closeEvent(QCloseEvent* e) {
    e->ignore();  // the window stays until the program ends, and stays open when the user keeps it
    requestEnd(Ending::Close);
}

}  // namespace lv
