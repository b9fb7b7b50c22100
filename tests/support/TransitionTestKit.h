#pragma once
// What every transition family's tests share: a host fixture on a picture of known size whose swap buffer
// holds a known picture, the pictures a run is checked against, the stored-run guards, and host views that
// fail during a run.
#include "run/Call.h"
#include "support/DialogHelpers.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace lvtest {

// A colour as its three channel bytes.
struct Rgb {
    int r, g, b;
};

class TransitionTest : public HostFixture {
protected:
    // A W x H picture (highest indices) whose swap buffer is filled with one colour (or what swap() gives).
    TransitionTest(int32_t w, int32_t h, Rgb swapColour) : W(w), H(h), swapColour_(swapColour) {}

    // makeAnimation on the fixture's picture, then the swap buffer filled with swap(): every new picture
    // re-sizes and clears the swap buffer, so it is filled after it. A family whose runs read more of the
    // host (an alpha plane) fills that in too, in every check that makes an animation.
    virtual void animation(int frames);
    void fillSwap(const lv::RgbPlanes& p);

    lv::RgbPlanes frame(int i) const { return host->model().frameRef(i); }
    lv::RgbPlanes own(int i) const { return animationFrame(W, H, i); }  // frame i as the animation made it
    virtual lv::RgbPlanes swap() const;
    lv::RgbPlanes stored(int k) const;  // frame k of a slot written by writeSlot
    std::vector<lv::RgbPlanes> frames() const;  // every frame of the animation, in order
    bool undoSaved() const;  // the animation's undo file exists
    // The animation has its own frames 0 .. frames - 1 and no others.
    bool unchanged(int frames) const;
    void expectHostGivenBack() const;
    // After a failed run: the host given back, the dialog and its "Apply" taking input again.
    void expectDialogGivenBack(const QWidget& dialog, const QAbstractButton& apply) const;

    // A stored run's range guard: each case runs on a fresh animation (made by setUp) with an 8-frame slot 0;
    // an allowed range runs, a refused one throws StoredRangeError and changes, locks and holds nothing.
    struct StoredRangeCase {
        bool to;
        int32_t frame;
        bool allowed;
    };
    using StoredRun = std::function<void(const lv::StoredCall&)>;
    void expectStoredRangeGuard(const std::vector<StoredRangeCase>& cases, const StoredRun& to,
                                const StoredRun& from, const std::function<void()>& setUp);

    int32_t W, H;

private:
    Rgb swapColour_;
};

// Every place set in a is set in b (a pixel that shows the source keeps showing it).
bool subset(const std::vector<bool>& a, const std::vector<bool>& b);

// A host whose window fails on the n-th call of one of its members, part-way through a run.
class FailingView : public quorvelle::HostView {
public:
    enum class Member { Status, Refresh, PointerBack, Progress };
    FailingView(Member member, int nth) : member_(member), nth_(nth) {}
    void status(int) override { fail(Member::Status); }
    void refresh() override { fail(Member::Refresh); }
    void progress(int) override { fail(Member::Progress); }
    void busyPointer(bool on) override {
        if (!on) fail(Member::PointerBack);
    }
    // The failure's text, as the host reports it.
    QString message() const {
        switch (member_) {
            case Member::Status: return QStringLiteral("The status display failed");
            case Member::Refresh: return QStringLiteral("The refresh failed");
            case Member::Progress: return QStringLiteral("The progress bar failed");
            case Member::PointerBack: break;
        }
        return QStringLiteral("The pointer failed");
    }
    int calls = 0;  // of the failing member

private:
    void fail(Member m) {
        if (m == member_ && ++calls == nth_) throw quorvelle::HostError(message().toStdString());
    }
    Member member_;
    int nth_;
};

}  // namespace lvtest
