#pragma once
// What the stored-animation tools' tests share: the tools opened on a fixture host and released after the
// test, slots written by the test kit, a slot chosen, "Apply" pressed, and a host window that fails part-way.
#include "quorvelle/HostUi.h"
#include "quorvelle/Quorvelle.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "tools/stored/StoredToolDialog.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <vector>

namespace lvtest {

class StoredToolTest : public HostFixture {
protected:
    ~StoredToolTest() override {
        for (const QPointer<QWidget>& w : opened_) delete w.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class Form>
    Form* open() {
        auto* f = new Form();
        track(f);
        return f;
    }
    void track(QWidget* form) { opened_.emplace_back(form); }
    // A slot of frames stored frames of w x h (highest indices): storedFrame's colours.
    void slot(int k, int frames, int32_t w, int32_t h) { writeSlot(tempDir.path(), k, frames, w, h); }
    // Picks slot k, ticks "Save Undo" (or not) and presses "Apply".
    static void applyWith(lv::StoredToolDialog& d, int k, bool undo = true) {
        d.optSlot[k]->setChecked(true);
        d.chkUndoSave->setChecked(undo);
        d.cmd_Run_Click();
    }
    bool undoSaved() const { return QFile::exists(temp("AnimUndo.dat")); }
    const lv::RgbPlanes& frame(int i) const { return host->model().frameRef(i); }
    int32_t frames() const { return host->model().totalFrames(); }
    // The animation is still makeAnimation's n frames of W x H.
    bool unchanged(int32_t W, int32_t H, int n) const {
        if (frames() != n) return false;
        for (int i = 0; i < n; ++i)
            if (frame(i) != animationFrame(W, H, i)) return false;
        return true;
    }

private:
    std::vector<QPointer<QWidget>> opened_;
};

// A host window whose picture updates fail from the n-th on, part-way through a run.
class FailingModelView : public quorvelle::HostView {
public:
    explicit FailingModelView(int nth) : nth_(nth) {}
    void modelChanged() override {
        if (++calls_ >= nth_) throw quorvelle::HostError("The picture could not be updated");
    }

private:
    int nth_, calls_ = 0;
};

}  // namespace lvtest
