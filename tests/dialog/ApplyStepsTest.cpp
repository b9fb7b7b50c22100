// "Apply" run as its steps, over the step list of every dialog the panel opens: the host calls in order, where
// each check is made, the run's place among them and which controls are off at each. The dialog's own checks
// and run are stood in for, so the list alone decides what is seen.
#include "core/FormHost.h"
#include "core/RunBracket.h"
#include "core/UndoStore.h"
#include "dialog/DialogFrame.h"
#include "panel/PanelTable.h"
#include "host/HostObject.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/WriteFault.h"

#include <QApplication>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

using namespace lv;

namespace {

// What "Apply" shows: the host calls and the stand-ins' marks in order, each preceded by the controls that are
// off where that changed ("off: window cmd_Run", "on"). The undo save's own calls are one entry, "save"; the
// offer's question is "offer".
class Trace : public quorvelle::HostView {
public:
    Trace(quorvelle::Quorvelle& host, std::function<QString()> off) : host_(host), off_(std::move(off)) {
        host_.setView(this);
        host_.setRecording(true);
    }
    ~Trace() override {
        host_.setRecording(false);
        host_.setView(nullptr);
        host_.clearCalls();
    }

    // The calls recorded since the last look, where the controls stood for them.
    void sync() {
        const QString off = off_();
        if (off != shownOff_) entries_ << off;
        shownOff_ = off;
        const QStringList& calls = host_.calls();
        for (; seen_ < calls.size(); ++seen_)
            entries_ << (calls[seen_].startsWith("Quo_QuestionBox") ? QStringLiteral("offer") : calls[seen_]);
    }
    void mark(const QString& what) {
        sync();
        entries_ << what;
    }
    // The entries, the "undo" mark and the calls of the save that follows it as one: "save".
    QStringList entries(const QStringList& saveCalls) {
        sync();
        QStringList shown;
        for (qsizetype k = 0; k < entries_.size(); ++k) {
            if (entries_[k] == "undo" && entries_.mid(k + 1, saveCalls.size()) == saveCalls) {
                shown << "save";
                k += saveCalls.size();
            } else {
                shown << entries_[k];
            }
        }
        return shown;
    }

    void modelChanged() override { sync(); }
    void refresh() override { sync(); }
    void showScrub(int, int) override { sync(); }
    void progress(int) override { sync(); }
    void status(int) override { sync(); }
    void statusClose() override { sync(); }
    void runAt(int, int) override { sync(); }
    void busyPointer(bool) override { sync(); }
    void stopPlayback() override { sync(); }

private:
    quorvelle::Quorvelle& host_;
    std::function<QString()> off_;
    QString shownOff_ = QStringLiteral("on");
    QStringList entries_;
    qsizetype seen_ = 0;
};

// A frame dialog with a dialog's steps: every check leaves its mark and passes, the run leaves one.
struct Stepped : DialogFrame {
    explicit Stepped(const FrameDescription& dialog)
        : DialogFrame(described(dialog)), d(described(dialog)) {
        placeControls();
        loadFrame();
        chkUndoSave->setChecked(true);
    }
    void record(quorvelle::Quorvelle& host) { trace.emplace(host, [this] { return off(); }); }
    const FrameDescription& frame() const override { return d; }

    static FrameDescription described(const FrameDescription& dialog) {
        return {.formName = "frmStepped",
                .caption = "Stepped",
                .clientWidth = 4695,
                .clientHeight = 1500,
                .layout = {{"cboFrameStart", "", 120, 120, 735, 330, 1},
                           {"cboFrameEnd", "", 960, 120, 735, 330, 2},
                           {"chkUndoSave", "Save Undo", 120, 600, 1335, 255},
                           {"cmd_Run", "Apply", 2040, 600, 1455, 375, 3},
                           {"cmdUndo", "Undo", 2040, 1000, 1455, 375},
                           {"cmdCancel", "Done", 3540, 1000, 1000, 375}},
                .apply = dialog.apply,
                .disableAllButtons = dialog.disableAllButtons};
    }

    QString off() const {
        QString s;
        if (!isEnabled()) s += " window";
        for (const QWidget* w : {static_cast<QWidget*>(cmd_Run), static_cast<QWidget*>(cmdUndo),
                                 static_cast<QWidget*>(cmdCancel)})
            if (!w->isEnabledTo(this)) s += " " + w->objectName();
        return s.isEmpty() ? QStringLiteral("on") : "off:" + s;
    }

    // The checks pass where they are made; the undo save is wanted.
    bool sizeCheckApplies() const override {
        mark("size?");
        return false;
    }
    bool spanApplies() const override {
        mark("span?");
        return false;
    }
    bool undoWanted() const override {
        mark("undo");
        return true;
    }
    bool ownStep(ApplyStep step) override {
        using enum ApplyStep;
        switch (step) {
            case OfferThenUpdate:
                if (cached_ == 0) {
                    Offer_New_Animation();
                    mark("Update_Source_Mode");
                    return false;
                }
                break;
            case EmptyCheck: mark("empty?"); break;
            case StoredBoundsCheck: mark("bounds?"); break;
            case SourcesDiffer: mark("sources?"); break;
            case OwnChecks: mark("own?"); break;
            default: ADD_FAILURE() << "a step the frame leaves to the dialog: " << static_cast<int>(step);
        }
        return true;
    }
    void run(const RunSnapshot&) override {
        mark("run");
        if (work) work();
    }

    void mark(const QString& what) const {
        if (trace) trace->mark(what);
    }

    FrameDescription d;
    mutable std::optional<Trace> trace;
    std::function<void()> work;  // what the run does after its mark
};

}  // namespace

class ApplyStepsTest : public lvtest::HostFixture {
protected:
    ApplyStepsTest() { setMainPanel(&panel); }
    ~ApplyStepsTest() override { setMainPanel(nullptr); }

    // Every dialog the panel opens on the frame, by its entry, with its description's steps.
    std::map<QString, FrameDescription> framedDialogs(QStringList& withoutFrame) {
        std::map<QString, FrameDescription> found;
        for (const Category& c : categories())
            for (const DispatchRow& row : c.rows) {
                if (!row.open) continue;
                makeAnimation(3, 2, 6);
                QWidget* w = row.open();
                if (const auto* d = qobject_cast<DialogFrame*>(w)) found[row.entry] = d->frame();
                else withoutFrame << row.entry;
                delete w;
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                ui.clear();
            }
        return found;
    }

    // The calls of an undo save on the animation as it stands.
    QStringList saveCalls() {
        host->setRecording(true);
        EXPECT_TRUE(SaveAnimUndo());
        host->setRecording(false);
        const QStringList calls = host->calls();
        host->clearCalls();
        return calls;
    }

    QWidget panel;
};

TEST_F(ApplyStepsTest, EveryDialogMakesItsChecksAndHostCallsAroundTheRunInItsOrder) {
    // What each order shows over an animation of 6 frames at frame 3, "Save Undo" ticked and every check passing:
    // "size?" the size test, "empty?" the empty lists, "span?" the range, "bounds?" the slot's bounds, "sources?"
    // two sources alike, "own?" the dialog's own checks.
    const QString stop = "Quo_StopAnimation", back = "Quo_GotoFrame(3)", refresh = "Quo_Refresh", unlock = "Quo_Unlock";
    const QString window = "off: window cmd_Run", apply = "off: cmd_Run", buttons = "off: cmd_Run cmdUndo cmdCancel",
                  on = "on";
    // With the dialog opened before the animation was made: the offer after playback is stopped ends "Apply", and
    // renews the source lists where the dialog has them; or there is no offer, or the count is read anew, and
    // "Apply" runs as with the animation.
    enum class Offer { Plain, RenewingSources, None };
    struct Order {
        const char* what;
        QStringList entries;
        QStringList calls;
        Offer offer;
    };
    const Order orders[] = {
        {"transitions: the empty lists before the range; the undo saved before the window is off",
         {"Blinds", "Boxes", "Circles", "Crosses", "Diamonds", "Iris", "X Transition"},
         {"size?", stop, "empty?", "span?", "bounds?", "save", window, "run", on, back, refresh},
         Offer::RenewingSources},
        {"transitions whose offer leaves the sources alone",
         {"Alpha Slides", "Push Stripes", "Slide Stripes", "Slides", "Stripes/Weaves"},
         {"size?", stop, "empty?", "span?", "bounds?", "save", window, "run", on, back, refresh},
         Offer::Plain},
        {"transitions testing the range before the empty lists", {"Wipes", "Alpha Wipes"},
         {"size?", stop, "span?", "empty?", "bounds?", "save", window, "run", on, back, refresh},
         Offer::RenewingSources},
        {"the same, the offer leaving the sources alone", {"Pushes", "Rows/Columns"},
         {"size?", stop, "span?", "empty?", "bounds?", "save", window, "run", on, back, refresh},
         Offer::Plain},
        {"doors: the undo saved before the empty lists are reported", {"Doors"},
         {"size?", stop, "span?", "bounds?", "save", "empty?", window, "run", on, back, refresh},
         Offer::RenewingSources},
        {"stretches: every button off", {"Stretch/Squeeze"},
         {"size?", stop, "empty?", "span?", "bounds?", "save", "off: window cmd_Run cmdUndo cmdCancel", "run", on,
          back, refresh},
         Offer::Plain},
        {"lines: \"Apply\" off from before the undo save", {"Lines"},
         {"size?", stop, "empty?", "span?", "bounds?", apply, "save", window, "run", on, back, refresh},
         Offer::RenewingSources},
        {"threshold mask: no frame to return to, only a refresh", {"Threshold Mask"},
         {"size?", stop, "empty?", "span?", "bounds?", "save", window, "run", on, refresh},
         Offer::Plain},
        {"fades and dissolves: the undo saved in the disabled window, the host unlocked again",
         {"Fades", "Dissolves"},
         {"size?", stop, "empty?", "span?", "bounds?", window, "save", "run", on, unlock, back, refresh},
         Offer::RenewingSources},
        {"the same, the range before the empty lists", {"Alpha Fades", "Block Out"},
         {"size?", stop, "span?", "empty?", "bounds?", window, "save", "run", on, unlock, back, refresh},
         Offer::RenewingSources},
        {"filters", {"Toonify Filter", "Focus"},
         {"size?", stop, apply, "save", "run", on, back, refresh}, Offer::Plain},
        {"sketches: every button off", {"Sketch Filter (Hard Line)", "Sketch Filter (Soft Line)"},
         {"size?", stop, buttons, "save", "run", on, back, refresh}, Offer::Plain},
        {"night vision: back to the frame after the undo save", {"NightVision"},
         {"size?", stop, apply, "save", back, "run", on, back, refresh}, Offer::Plain},
        {"animated threshold: the range tested", {"Animated Threshold"},
         {"size?", stop, "span?", apply, "save", "run", on, back, refresh}, Offer::Plain},
        {"vertical hold: the undo saved before \"Apply\" is off", {"Vertical Hold"},
         {"size?", stop, "span?", "save", apply, "run", on, back, refresh}, Offer::Plain},
        {"flicker and snow: the undo saved before the range is tested", {"Flicker", "White Noise (TV Snow)"},
         {"size?", stop, "save", "span?", apply, "run", on, back, refresh}, Offer::Plain},
        {"alpha mask: the undo saved before the sources are compared", {"Alpha Mask Filter"},
         {"size?", stop, "save", "sources?", apply, "run", on, back, refresh}, Offer::Plain},
        {"animated alpha mask: its own checks, then the same", {"Animated Alpha Mask Filter"},
         {"size?", stop, "own?", "save", "sources?", apply, "run", on, back, refresh}, Offer::Plain},
        {"channels: the current picture alone", {"Channel Threshold", "GreyOut"},
         {"size?", buttons, "save", "run", on}, Offer::None},
        {"ping pong: the count read anew", {"Ping Pong Animation"},
         {stop, "own?", "save", "run", back, refresh}, Offer::None},
        {"sprite sheet: the window off until the frame is current again", {"Anim to Spritesheet"},
         {stop, "own?", "save", window, "run", back, refresh, on}, Offer::None},
        {"frame swapper and copier: no frame returned to", {"Frame Swapper", "Frame Copier"},
         {"size?", stop, "own?", "save", "run"}, Offer::Plain},
        {"combining with a stored animation", {"Combine with Stored"}, {"size?", "own?", "save", "run"}, Offer::None},
        {"compositing: \"Apply\" and the buttons off", {"Composite with Stored"},
         {"size?", "own?", "save", buttons, "run", on}, Offer::None},
        {"attaching: the window and every button off", {"Attach to Stored"},
         {"size?", "own?", "save", "off: window cmd_Run cmdUndo cmdCancel", "run", on}, Offer::None},
    };

    QStringList withoutFrame;
    const std::map<QString, FrameDescription> dialogs = framedDialogs(withoutFrame);
    EXPECT_EQ(withoutFrame, (QStringList{kStoredAnimationsEntry, kExportAnimGifEntry, "Export Transparent PNG",
                                         "Export Anim To MNG"}));
    std::set<QString> covered;
    for (const Order& o : orders)
        for (const QString& entry : o.entries) {
            const std::string what = o.what + (": " + entry.toStdString());
            EXPECT_TRUE(covered.insert(entry).second) << what << " twice";
            const auto found = dialogs.find(entry);
            if (found == dialogs.end()) {
                ADD_FAILURE() << what << ": no dialog on the frame";
                continue;
            }
            for (const bool animated : {true, false}) {
                makeAnimation(3, 2, animated ? 6 : 0);
                Stepped d(found->second);
                makeAnimation(3, 2, 6);
                host->model().gotoFrame(3);
                const QStringList save = saveCalls();
                d.record(*host);
                ui.questionAnswers = {2};  // no animation made
                d.cmd_Run_Click();
                const QStringList calls = d.trace->entries(save);
                d.trace.reset();
                QStringList expected = o.calls;
                if (!animated && o.offer != Offer::None) {
                    expected = {"size?", stop, "offer"};
                    if (o.offer == Offer::RenewingSources) expected << "Update_Source_Mode";
                }
                EXPECT_EQ(calls, expected) << what << (animated ? "" : ", opened without an animation");
                EXPECT_EQ(d.off(), on) << what << ": enabled again";
                EXPECT_TRUE(ui.messages.isEmpty()) << what;
                ui.clear();
                ui.questionAnswers.clear();
            }
        }
    for (const auto& [entry, frame] : dialogs)
        EXPECT_TRUE(covered.contains(entry)) << entry.toStdString() << ": its order has no row";
}

// Over every dialog's order: an undo that cannot be saved ends "Apply" there, before its run, with every control
// enabled again and the animation as it was.
TEST_F(ApplyStepsTest, AnUndoThatCannotBeSavedEndsEveryDialogsApplyBeforeItsRun) {
    QStringList withoutFrame;
    const std::map<QString, FrameDescription> dialogs = framedDialogs(withoutFrame);
    lvtest::WriteFault full("AnimUndo.dat");
    for (const auto& [entry, frame] : dialogs) {
        makeAnimation(3, 2, 6);
        host->model().gotoFrame(3);
        Stepped d(frame);
        d.record(*host);
        d.cmd_Run_Click();
        const QStringList calls = d.trace->entries({});
        d.trace.reset();
        EXPECT_FALSE(calls.contains("run")) << entry.toStdString() << ": " << calls.join(", ").toStdString();
        EXPECT_EQ(ui.messages.size(), 1) << entry.toStdString();
        EXPECT_EQ(d.off(), "on") << entry.toStdString();
        EXPECT_EQ(host->model().currentFrame(), 3) << entry.toStdString();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(host->model().frameRef(i), lvtest::animationFrame(3, 2, i));
        EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
        ui.clear();
    }
}

// Over every dialog's order, with the host on frame 3: a run that fails, before it changed a frame or part-way,
// ends back on that frame, refreshed, whatever frame it failed on, the frames it finished written, every control
// enabled again, the host unlocked and the run's own error shown, once it is back.
TEST_F(ApplyStepsTest, ARunThatFailsEndsEveryDialogsApplyBackOnTheFrameTheUserStoodOn) {
    QStringList withoutFrame;
    const std::map<QString, FrameDescription> dialogs = framedDialogs(withoutFrame);
    const lv::RgbPlanes written = lvtest::solid(3, 2, 90, 91, 92);
    for (const auto& [entry, frame] : dialogs)
        for (const bool partWay : {false, true}) {
            const std::string what = entry.toStdString() + (partWay ? ", part-way" : ", at its start");
            makeAnimation(3, 2, 6);
            host->model().gotoFrame(3);
            Stepped d(frame);
            d.work = [&] {
                HostObject h;
                RunBracket bracket(h, kFullBracket);
                if (partWay) {
                    h.Quo_GotoFrame(4);
                    h.setBuffer(written);
                }
                h.Quo_GotoFrame(5);
                throw std::runtime_error("The run failed");
            };
            d.record(*host);
            d.cmd_Run_Click();
            const QStringList calls = d.trace->entries({}).filter("Quo_");  // the host's calls alone
            d.trace.reset();
            EXPECT_EQ(ui.messages, QStringList{"The run failed"}) << what;
            EXPECT_EQ(calls.mid(calls.size() - 3),
                      (QStringList{"Quo_GotoFrame(3)", "Quo_Refresh", "Quo_MessageBox(The run failed)"}))
                << what << ": " << calls.join(", ").toStdString();
            EXPECT_EQ(host->model().currentFrame(), 3) << what;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(host->model().frameRef(i), partWay && i == 4 ? written : lvtest::animationFrame(3, 2, i))
                    << what << ", frame " << i;
            EXPECT_EQ(d.off(), "on") << what;
            EXPECT_FALSE(host->locked()) << what;
            EXPECT_FALSE(host->busyPointer()) << what;
            ui.clear();
        }
}
