#pragma once
// The effects panel: five categories, the effects of the chosen one, and a double-click that opens the
// effect's dialog (the panel hides until the dialog is done) or runs its direct action. It also holds the
// host's wallpaper (Image1) and the scratch picture box TempPic that the direct GIF import draws into.
#include "core/PictureBox.h"
#include "host/HostObject.h"
#include "panel/Dispatch.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <functional>
#include <utility>

namespace lv {

class Mainfrm : public QMainWindow {
public:
    Mainfrm();

    void Fill_Categories();
    void List1_Click();
    void List2_DblClick();
    void Run_Selected_Effect();
    // Runs a row of the dispatch table with its condition; menu items skip the row's afterShow.
    void runRow(const DispatchRow& row, bool fromMenu);

    void menuImportAnimGif_Click();
    void menuExportAnimGif_Click();
    void menuQuit_Click();
    void menuComposite_Click();
    void menuCombine_Click();
    void menuStored_Click();
    void menuAbout_Click();
    void menuMinimize_Click();
    void Quit_With_Cleanup();

    // How the program is asked to end: as the panel's "Quit" does (the host window's close stands for it), or
    // as closing the panel's window does, which also gives the host its pointer and lock back.
    enum class Ending { Quit, Close };
    // Ends the program as `how` says, from the event loop, once the user agrees. Requests that come together
    // (both windows' closes, held back by a run) are answered once: a request made while one waits or is
    // being asked is dropped.
    void requestEnd(Ending how);

    QString List1Text() const;  // the selected entry's text, "" when none is selected
    QString List2Text() const;
    int heightTwips() const { return heightTwips_; }
    bool fullHeight() const { return full_; }

    // Ends the program at once; tests put a probe here.
    std::function<void()> endProgram;
    // Whether the host lets the program end (it asks the user when it holds unsaved work); none: it does.
    std::function<bool()> mayEnd;

    QLabel* lblCategory;
    QLabel* lblPlugins;
    QListWidget* List1;
    QListWidget* List2;
    QLabel* Image1;     // the wallpaper, never shown
    PictureBox* TempPic;
    QLabel* TempImg;
    QMenu* menuFile;
    QMenu* menuTools;
    QMenu* menuHelp;
    QAction* menuImportAnimGif;
    QAction* menuExportAnimGif;
    QAction* menuQuit;
    QAction* menuComposite;
    QAction* menuCombine;
    QAction* menuStored;
    QAction* menuAbout;
    QAction* menuMinimize;

protected:
    void closeEvent(QCloseEvent* e) override;  // Form_QueryUnload, Form_Unload
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply_Theme();
    void buildMenus();
    void runEntry(const QString& entry, bool fromMenu);
    void clearUndoFiles();  // the quit clean-up's question and deletions
    bool hostLetsEnd();
    void setHeightTwips(int t);

    HostObject host_;
    bool full_ = true;
    bool endRequested_ = false;
    int heightTwips_ = 3285;
};

}  // namespace lv
