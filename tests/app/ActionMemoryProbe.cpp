// A child process for the capped tables of the actions that make large pictures: the program's two windows on Qt's
// offscreen platform, the host holding pictures of its own, and one action run from the event loop as a user's
// command is, under an address-space cap of HEADROOM bytes over what the process has mapped ("none": no cap):
//   action_memory_probe ACTION HEADROOM DATA [shared]
// DATA is a folder holding mask.msk (an animated mask of 4000 x 4000, 2 frames), big.png (4000 x 4000),
// "AnimSlot 0.dat" (a stored animation of 2 frames of 4000 x 4000) and "AnimSlot 1.dat" (3 frames of 400 x 400). The
// host holds an animation of 4 frames, 4000 x 4000 (40 x 30 for mask and open, 640 x 480 for load and import), and
// stands on frame 1. Each frame holds its own
// picture; with "shared" the animation is made of one picture as the dialogs' offer makes it (Quo_CreateAnim), so
// that its frames still share that picture. ACTION is one of
//   mask       "Animated Alpha Mask Filter", its "Load Mask" of mask.msk
//   circles    "Circles" from frame 0 to 3 to the swap buffer
//   threshold  "Threshold Mask" from frame 0 to 3 to the swap buffer
//   alphawipe  "Alpha Wipes" from frame 0 to 3 to the swap buffer
//   filter     "Toonify Filter" opened (its preview) and applied to the current frame
//   composite  "Composite with Stored", its "Load Mask" of mask.msk and "Apply" with slot 0 through it
//   open       the host's File > Open of big.png
//   swap       the host's File > Open into Swap Buffer of big.png
//   focus      "Focus", "Focus Out" from frame 0 to 3
//   toonrange  "Toonify Filter" applied to frames 0 to 3
//   storedwipe "Wipes" with the source "Stored Animation #2" (slot 1, fitted, over frames 1 to 3)
//   load       "Stored Animations", the "Load" of slot 0
//   import     the panel's "Import Animated Mask" of mask.msk
// What it finds is one line of key=value fields on standard output: done (the action did what it does), kept
// (everything the action could change is as it was), changed (the host's frames that differ), before and after
// (a digest of each frame), others (the swap buffer and the alpha plane as they were), current (the frame the host
// stands on after it), whole (every frame has three planes of the host's size), shows (the window draws every
// frame), messages (the boxes shown, last). An exception out of an event handler, a crash or a hang
// shows as a process that does not end normally.
#include "filters/Focus.h"
#include "filters/Toon.h"
#include "host/HostObject.h"
#include "quorvelle/HostWindow.h"
#include "quorvelle/Pictures.h"
#include "tools/stored/frmMultiAnims.h"
#include "transitions/wipes/Wipes.h"
#include "masks/AnimMask.h"
#include "panel/Dispatch.h"
#include "panel/PanelTable.h"
#include "support/ProbeProgram.h"
#include "tools/stored/frmCompositeAnims.h"
#include "transitions/alphawipes/AlphaWipes.h"
#include "transitions/circles/Circles.h"
#include "transitions/thresholdmask/ThresholdMask.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kSide = 4000;

// FNV-1a over planes' sizes and bytes, eight at a time: what the host held is compared without a copy of it.
uint64_t digest(std::initializer_list<const lv::ColorPlane*> planes) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const lv::ColorPlane* p : planes) {
        mix(static_cast<uint32_t>(p->W) | static_cast<uint64_t>(static_cast<uint32_t>(p->H)) << 32);
        size_t i = 0;
        for (; i + 8 <= p->size(); i += 8) {
            uint64_t v;
            std::memcpy(&v, p->data() + i, 8);
            mix(v);
        }
        for (; i < p->size(); ++i) mix(p->px[i]);
    }
    return h;
}
uint64_t digest(const lv::RgbPlanes& p) { return digest({&p.R, &p.G, &p.B}); }

// What an action may change in the host: its frames (or its single picture), the swap buffer, the alpha plane and
// the picture's name. (The frame it stands on is told apart.)
struct HostState {
    std::vector<uint64_t> frames;
    uint64_t swap = 0, alpha = 0;
    QString name;

    static HostState of(quorvelle::Quorvelle& host) {
        const quorvelle::Model& m = host.model();
        HostState s;
        for (int i = 0; i < std::max(1, m.totalFrames()); ++i)
            s.frames.push_back(digest(m.totalFrames() > 0 ? m.frameRef(i) : m.current()));
        s.swap = digest(m.swapRef());
        s.alpha = digest({&m.alpha()});
        s.name = host.pictureName();
        return s;
    }
    int framesChanged(const HostState& before) const {
        int n = 0;
        for (size_t i = 0; i < frames.size(); ++i) n += i >= before.frames.size() || frames[i] != before.frames[i];
        return n + static_cast<int>(before.frames.size() > frames.size() ? before.frames.size() - frames.size() : 0);
    }
    bool operator==(const HostState&) const = default;
};

// The host's animation: n frames of W x H, an alpha plane of 128 (the alpha wipe shows through it), a swap picture
// of its own and the name "before.gif"; the host stands on frame 1. Frame i is grey 10 * i + 1, or, `shared`, the
// frames are made of one picture as the dialogs' offer makes them (Quo_CreateAnim) and still share it: gradients
// that every effect changes (a blur, a threshold at any level).
void holdAnimation(quorvelle::Quorvelle& host, int32_t W, int32_t H, int n, bool shared) {
    quorvelle::Model& m = host.model();
    m.newBuffer(W, H);
    if (shared) {
        lv::RgbPlanes picture(W, H);
        for (int32_t y = 0; y <= H; ++y)
            for (int32_t x = 0; x <= W; ++x) {
                picture.R.at(x, y) = static_cast<uint8_t>(x);
                picture.G.at(x, y) = static_cast<uint8_t>(y);
                picture.B.at(x, y) = static_cast<uint8_t>(x + y);
            }
        m.setCurrent(std::move(picture));
        lv::HostObject().Quo_CreateAnim(n);
    } else {
        m.createAnim(n);
        for (int i = 0; i < n; ++i) {
            const auto v = static_cast<uint8_t>(10 * i + 1);
            m.setFrame(lv::RgbPlanes(W, H, v, v, v), i);
        }
    }
    m.setAlpha(lv::ColorPlane(W, H, 128));
    m.setSwapPicture(lv::RgbPlanes(W, H, 200, 40, 90));
    m.gotoFrame(1);
    if (shared) lv::givePlaneBlocksBack();  // the planes the making freed are no room for the action beside its cap
    host.setPictureName(QStringLiteral("before.gif"));
    host.workSaved();
}

// Whether every frame holds three planes of the host's size, and whether the window draws each of them (the host
// goes back to the frame it stood on).
bool everyFrameWhole(const quorvelle::Model& m) {
    const size_t bytes = lv::ColorPlane::byteCount(m.width(), m.height());
    for (int32_t i = 0; i < m.totalFrames(); ++i)
        for (int c = 0; c < 3; ++c) {
            const lv::ColorPlane& p = m.frameRef(i)[c];
            if (p.W != m.width() || p.H != m.height() || p.size() != bytes) return false;
        }
    return true;
}
bool everyFrameShows(quorvelle::Quorvelle& host, quorvelle::HostWindow& window) {
    quorvelle::Model& m = host.model();
    const int32_t stood = m.currentFrame();
    bool shows = true;
    for (int32_t i = 0; i < std::max(1, m.totalFrames()); ++i) {
        m.gotoFrame(i);
        window.refresh();
        shows = shows && !window.pictureView()->pixmap().isNull() &&
                !quorvelle::viewPixels(m.current(), &m.alpha(), QSize(320, 240)).isNull();
    }
    m.gotoFrame(stood);
    window.refresh();
    return shows;
}

// The dialog the panel's entry opened, or none where it could not be made (the panel said why).
template <class Dialog>
Dialog* openDialog(lv::ProgramWindows& windows, const QString& entry) {
    windows.panel().runRow(*lv::findRow(entry), false);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<Dialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// A transition from frame 0 to 3 to the swap buffer, its source list's first entry.
template <class Dialog>
void applyTransition(lv::ProgramWindows& windows, const QString& entry) {
    if (auto* d = openDialog<Dialog>(windows, entry)) {
        d->cboFrameStart->setCurrentIndex(0);
        d->cboFrameEnd->setCurrentIndex(3);
        d->cmd_Run->click();
    }
}

QString shown(const QLabel* label) {
    if (!label) return QStringLiteral("none");
    const QPixmap pm = label->pixmap();
    return pm.isNull() ? QStringLiteral("none") : QStringLiteral("%1x%2").arg(pm.width()).arg(pm.height());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s mask|circles|threshold|alphawipe|filter|composite|open|swap|focus|toonrange|storedwipe|"
                     "load|import HEADROOM|none DATA [shared]\n",
                     argv[0]);
        return 2;
    }
    const QString action = argv[1], headroom = argv[2], data = argv[3];
    const bool shared = argc > 4 && QLatin1String(argv[4]) == QLatin1String("shared");
    lvtest::ProbeProgram probe(argc, argv);
    for (const char* slot : {"/AnimSlot 0.dat", "/AnimSlot 1.dat"}) QFile::link(data + slot, probe.temp.path() + slot);
    quorvelle::Quorvelle& host = *probe.host;
    quorvelle::ScriptedUi& ui = probe.ui;
    lv::ProgramWindows& windows = *probe.windows;
    const bool loads = action == QLatin1String("load") || action == QLatin1String("import");
    const bool large = action != QLatin1String("open") && action != QLatin1String("mask") && !loads;
    const int32_t W = large ? kSide : loads ? 640 : 40, H = large ? kSide : loads ? 480 : 30;
    holdAnimation(host, W, H, 4, shared);
    windows.hostWindow().refresh();
    QCoreApplication::processEvents();
    const HostState before = HostState::of(host);

    // What the action leaves in its dialog: the mask's label and what its picture shows.
    QString label;
    const QLabel* picture = nullptr;
    const QString mask = data + "/mask.msk", png = data + "/big.png";
    const auto command = [&] {
        if (action == QLatin1String("mask")) {
            if (auto* d = openDialog<lv::frmAnimMask>(windows, QStringLiteral("Animated Alpha Mask Filter"))) {
                ui.fileAnswers = {mask};
                d->cmdLoadMask->click();
                label = d->Label5->text();
                picture = d->ImageBox;
            }
        } else if (action == QLatin1String("circles")) {
            applyTransition<lv::frmCircles>(windows, QStringLiteral("Circles"));
        } else if (action == QLatin1String("threshold")) {
            applyTransition<lv::frmThresholdMask>(windows, QStringLiteral("Threshold Mask"));
        } else if (action == QLatin1String("alphawipe")) {
            applyTransition<lv::frmAlphaWipes>(windows, QStringLiteral("Alpha Wipes"));
        } else if (action == QLatin1String("filter")) {
            if (auto* d = openDialog<lv::frmToon>(windows, QStringLiteral("Toonify Filter"))) {
                d->options.at(0)->setChecked(true);  // "Current Frame"
                d->cmd_Run->click();
            }
        } else if (action == QLatin1String("composite")) {
            if (auto* d = openDialog<lv::frmCompositeAnims>(windows, lv::kCompositeEntry)) {
                d->cboAlphaOptions->setCurrentText(QStringLiteral("Load Animated Alpha"));
                ui.fileAnswers = {mask};
                d->cmdLoadMask->click();
                label = d->Label7->text();
                picture = d->ImageBox;
                if (d->Label7->text() == lv::kNoMaskLoaded) return;  // told why already
                d->optSlot[0]->setChecked(true);
                d->cboFrameStart->setCurrentIndex(0);
                d->cboFrameEnd->setCurrentIndex(1);
                d->cmd_Run->click();
            }
        } else if (action == QLatin1String("open")) {
            ui.fileAnswers = {png};
            probe.hostFileMenu(QStringLiteral("&Open..."));
        } else if (action == QLatin1String("swap")) {
            ui.fileAnswers = {png};
            probe.hostFileMenu(QStringLiteral("Open into &Swap Buffer..."));
        } else if (action == QLatin1String("focus")) {
            if (auto* d = openDialog<lv::frmFocus>(windows, QStringLiteral("Focus"))) {
                d->options.at(1)->setChecked(true);  // "Focus Out"
                d->cboFrameStart->setCurrentIndex(0);
                d->cboFrameEnd->setCurrentIndex(3);
                d->cmd_Run->click();
            }
        } else if (action == QLatin1String("toonrange")) {
            if (auto* d = openDialog<lv::frmToon>(windows, QStringLiteral("Toonify Filter"))) {
                d->options.at(1)->setChecked(true);  // the range
                d->cboFrameStart->setCurrentIndex(0);
                d->cboFrameEnd->setCurrentIndex(3);
                d->cmd_Run->click();
            }
        } else if (action == QLatin1String("storedwipe")) {
            if (auto* d = openDialog<lv::frmWipes>(windows, QStringLiteral("Wipes"))) {
                d->cboWipeOptions->setCurrentText(QStringLiteral("Stored Animation #2"));
                d->cmd_Run->click();
            }
        } else if (action == QLatin1String("load")) {
            if (auto* d = openDialog<lv::frmMultiAnims>(windows, lv::kStoredAnimationsEntry)) {
                ui.questionAnswers = {1};
                d->cmdLoad[0]->click();
            }
        } else if (action == QLatin1String("import")) {
            ui.questionAnswers = {1};
            ui.fileAnswers = {mask};
            windows.panel().runRow(*lv::findRow(QStringLiteral("Import Animated Mask")), false);
        }
    };
    probe.run(command, [&] {
        if (headroom != QLatin1String("none"))
            lvtest::capAddressSpace(lvtest::statusBytes("VmSize") + headroom.toULongLong());
    });
    lvtest::capAddressSpace(RLIM_INFINITY);

    const int32_t current = host.model().currentFrame();
    const bool whole = everyFrameWhole(host.model());
    const bool showsAll = whole && everyFrameShows(host, windows.hostWindow());
    const HostState after = HostState::of(host);
    const int changed = after.framesChanged(before);
    const bool nothingSaid = ui.messages.isEmpty();
    const QString loaded = QStringLiteral("%1 X %1 at 2 Frames").arg(kSide);
    bool done = false, kept = after == before;
    if (action == QLatin1String("mask")) {
        done = label == loaded && shown(picture) != "none" && nothingSaid;
        kept = kept && (label.isEmpty() || label == lv::kNoMaskLoaded);  // the dialog not opened, or no mask
    } else if (action == QLatin1String("composite")) {
        done = label == loaded && shown(picture) != "none" && changed == 2 && nothingSaid;
    } else if (action == QLatin1String("open")) {
        done = host.model().width() == kSide && host.model().height() == kSide && nothingSaid;
        kept = kept && windows.hostWindow().windowTitle() == QStringLiteral("Quorvelle - before.gif");
    } else if (action == QLatin1String("swap")) {
        done = after.swap != before.swap && after.frames == before.frames && nothingSaid;
    } else if (loads) {
        done = host.model().width() == kSide && host.model().totalFrames() == 2 && nothingSaid;
    } else {
        done = changed > 0 && nothingSaid;
    }
    auto listed = [](const std::vector<uint64_t>& v) {
        QStringList l;
        for (uint64_t h : v) l << QString::number(h, 16);
        return l.join(',');
    };
    const bool othersKept = after.swap == before.swap && after.alpha == before.alpha;
    const QString found =
        QStringLiteral("done=%1 kept=%2 changed=%3 before=%4 after=%5 others=%6 current=%7 whole=%8 shows=%9 "
                       "label=%10 shown=%11 messages=%12")
            .arg(done)
            .arg(kept)
            .arg(changed)
            .arg(listed(before.frames), listed(after.frames))
            .arg(othersKept)
            .arg(current)
            .arg(whole)
            .arg(showsAll)
            .arg(QString(label).replace(' ', '_'), shown(picture),
                 ui.messages.join(QStringLiteral(" | ")).replace('\n', ' '));
    std::printf("%s\n", found.toUtf8().constData());
    std::fflush(stdout);
    return ui.starved ? 3 : 0;
}
