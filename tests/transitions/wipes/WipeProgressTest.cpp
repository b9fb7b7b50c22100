// A 783-frame wipe with "Save Undo", the host's window open: its bar moves all through the run, the undo's save
// (which shows no progress of its own) by the frames it stores, the wipe by its status.
#include "quorvelle/HostWindow.h"
#include "quorvelle/RunHold.h"
#include "support/HostFixture.h"
#include "transitions/wipes/Wipes.h"

#include <QApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// What a bar shows at each of its paints.
class Painted : public QObject {
public:
    explicit Painted(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) texts << bar_->text();
        return false;
    }
    QStringList texts;

private:
    QProgressBar* bar_;
};

class WipeProgress : public lvtest::HostFixture {
protected:
    ~WipeProgress() override { quorvelle::RunHold::setClock(nullptr); }
};

}  // namespace

TEST_F(WipeProgress, TheBarMovesThroughTheUndosSaveAndTheWipe) {
    constexpr int kFrames = 783;
    makeAnimation(4, 3, kFrames);
    quorvelle::HostWindow window(*host);
    window.show();
    lv::frmWipes d;
    d.chkUndoSave->setChecked(true);
    d.show();
    QApplication::processEvents();
    Painted bar(window.progressBar()), status(window.statusDisplay());
    qint64 now = 0;  // 2 ms at every look at the clock: a run of seconds
    quorvelle::RunHold::setClock([&] { return now += 2; });

    d.cmd_Run->click();

    auto moving = [](const QStringList& texts, const QString& prefix) {
        int shown = 0;
        for (const QString& t : texts) shown += t.startsWith(prefix);
        return shown;
    };
    EXPECT_GE(moving(bar.texts, "Frame "), 10) << bar.texts.join(" | ").toStdString();
    EXPECT_GE(moving(status.texts, "Working: "), 10) << status.texts.join(" | ").toStdString();
    EXPECT_NE(bar.texts.first(), bar.texts.last());
    EXPECT_NE(status.texts.first(), status.texts.last());
}
