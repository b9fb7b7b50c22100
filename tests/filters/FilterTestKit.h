#pragma once
// What the filter tests share: a picture as the night-vision kernel makes it, patterned frames, the kernels a
// run called, the host calls of a run with its plane reads and writes left out, the buttons during a run, and
// the user's moves on a slider.
#include "dialog/DialogFrame.h"
#include "kernels/Kernels.h"
#include "planes/ColorPlane.h"
#include "quorvelle/Quorvelle.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QStringList>

namespace lvtest {

inline lv::RgbPlanes nightVision(lv::RgbPlanes p) {
    lv::kern::NightVision(p.R.data(), p.G.data(), p.B.data(), p.W(), p.H());
    return p;
}

// Frame i of a patterned animation: every plane a gradient of its own, so that blurs and edges show.
inline lv::RgbPlanes patternedFrame(int32_t W, int32_t H, int i) {
    lv::RgbPlanes p;
    for (int c = 0; c < 3; ++c) p[c] = pattern(W, H, 40 * i + 85 * c);
    return p;
}

// The host holds frames patternedFrame(0) .. patternedFrame(n - 1) (none: the picture patternedFrame(0)).
inline void patternedAnimation(quorvelle::Quorvelle& host, int32_t W, int32_t H, int n) {
    std::vector<lv::RgbPlanes> frames;
    for (int i = 0; i < n; ++i) frames.push_back(patternedFrame(W, H, i));
    host.model().newBuffer(W, H);
    host.model().load(patternedFrame(W, H, 0), std::move(frames));
}

// The kernels the spy saw called, in order, their names joined by blanks.
inline QString kernelSequence(const KernelSpy& spy) {
    QStringList out;
    for (const KernelCall& c : spy.calls) out << QString::fromStdString(c.name);
    return out.join(' ');
}

// The recorded calls without the plane setters (the progress stays).
inline QStringList around(const QStringList& calls) {
    QStringList out;
    for (const QString& c : calls)
        if (!c.startsWith("Quo_Set") || c.startsWith("Quo_SetProgress")) out << c;
    return out;
}

// Whether a dialog's three buttons took input when its run first reported progress.
class ButtonsAtProgress : public quorvelle::HostView {
public:
    explicit ButtonsAtProgress(const lv::DialogFrame& d) : d_(d) {}
    void progress(int) override {
        if (!seen) enabled = {d_.cmd_Run->isEnabled(), d_.cmdUndo->isEnabled(), d_.cmdCancel->isEnabled()};
        seen = true;
    }
    bool seen = false;
    std::vector<bool> enabled;

private:
    const lv::DialogFrame& d_;
};

// The user's moves on a slider: the right arrow key (a Scroll, then a Change), and a mouse button released over it.
inline void keyRight(QSlider* s) {
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(s, &right);
}
inline void releaseOver(QSlider* s) {
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), s->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(s, &up);
}

}  // namespace lvtest
