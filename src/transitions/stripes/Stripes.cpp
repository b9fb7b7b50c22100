#include "transitions/stripes/Stripes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/stripes/StripePosition.h"

namespace lv {

namespace {

using enum Direction;

enum class Kind { Horizontal, Vertical, Weave };

constexpr StoredBounds kBounds{3, 2};

// StripeMix writes a in place and only reads b; code 1 lays horizontal stripes over the width, 2 vertical
// stripes over the height.
void stripeMix(RgbPlanes& a, const RgbPlanes& b, int32_t W, int32_t H, int32_t size, int32_t position, int32_t code) {
    kern::StripeMix(a.R.data(), a.G.data(), a.B.data(), b.R.data(), b.G.data(), b.B.data(), W, H, size, position,
                    code);
}

// The kind's call or calls at step n of span, b laid over a; a weave lays the vertical stripes first, both
// at the same share.
template <Kind K>
void mixStripes(RgbPlanes& a, const RgbPlanes& b, int32_t n, int32_t span, int32_t W, int32_t H,
                const RunSnapshot& sizes) {
    if (K != Kind::Horizontal) stripeMix(a, b, W, H, sizes.vSize, stripes::position(n, span, H), 2);
    if (K != Kind::Vertical) stripeMix(a, b, W, H, sizes.hSize, stripes::position(n, span, W), 1);
}

// Locked first; the swap copied whatever the text, "Primary Color" painted into it, a filter made on a copy
// of the frame in hand. To lays the source over frames first + 1 .. last; From lays frames first .. last - 1
// over the source, which starts every frame as it was made.
template <Kind K, Direction D>
void plainStripes(const PlainCall& call) {
    PlainFrameDescription d;
    d.range = RangeFrom::DialogIndices;
    d.lock = LockPoint::BeforeSource;
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::CopyOfFrame;
    d.renew = D == From ? Renewal::KeptCopy : Renewal::None;
    d.visitFrom = D == To ? 1 : 0;
    d.visitTo = D == From ? -1 : 0;
    runPlainTransition(d, call, [&call](PlainStep& s) {
        const int32_t n = s.i - s.first;
        if (D == To) mixStripes<K>(s.frame, *s.source, n, s.span, s.W, s.H, call.snapshot);
        else mixStripes<K>(*s.source, s.frame, n, s.span, s.W, s.H, call.snapshot);
        return D == To ? Written::Frame : Written::Source;
    });
}

// The first mixed frame keeps its picture (To: the frame, From: the stored frame), unmixed.
template <Kind K, Direction D>
void storedStripes(const StoredCall& call) {
    StoredFrameDescription d;
    d.bounds = kBounds;
    d.rereadSizeAfterLock = true;
    runStoredTransition(d, D, call, [&call](StoredStep& s) {
        if (s.j > 0) {
            if (D == To) mixStripes<K>(s.frame, s.stored, s.j, s.n, s.W, s.H, call.snapshot);
            else mixStripes<K>(s.stored, s.frame, s.j, s.n, s.W, s.H, call.snapshot);
        }
        return D == To ? Written::Frame : Written::Source;
    });
}

}  // namespace

constinit const PlainProcedure HStripesTo = plainStripes<Kind::Horizontal, To>;
constinit const PlainProcedure VStripesTo = plainStripes<Kind::Vertical, To>;
constinit const PlainProcedure WeaveTo = plainStripes<Kind::Weave, To>;
constinit const PlainProcedure HStripesFrom = plainStripes<Kind::Horizontal, From>;
constinit const PlainProcedure VStripesFrom = plainStripes<Kind::Vertical, From>;
constinit const PlainProcedure WeaveFrom = plainStripes<Kind::Weave, From>;
constinit const StoredProcedure HStripes2Stored = storedStripes<Kind::Horizontal, To>;
constinit const StoredProcedure VStripes2Stored = storedStripes<Kind::Vertical, To>;
constinit const StoredProcedure Weave2Stored = storedStripes<Kind::Weave, To>;
constinit const StoredProcedure HStripesFromStored = storedStripes<Kind::Horizontal, From>;
constinit const StoredProcedure VStripesFromStored = storedStripes<Kind::Vertical, From>;
constinit const StoredProcedure WeaveFromStored = storedStripes<Kind::Weave, From>;

DialogDescription frmStripes::description() {
    DialogDescription d;
    d.formName = QStringLiteral("frmStripes");
    d.caption = QStringLiteral("Lumvane-Stripes/Weaves");
    d.clientWidth = 4680;
    d.clientHeight = 3465;
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {"cboStripeOptions", "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"optDirection(0)", "Horizontal Stripes", 120, 1125, 1575, 375, 8},
        {"optDirection(1)", "Vertical Stripes", 120, 1545, 1575, 375, 9},
        {"optDirection(2)", " Weaves", 120, 1965, 1575, 375, 10},
        {"lblHSize", "Size: 1 pixel high", 1800, 1200, 1695, 255},
        {"cmdHsize", "Set Height", 3480, 1200, 975, 255, 11},
        {"lblVSize", "Size: 1 pixel wide", 1800, 1620, 1695, 255},
        {"cmdVsize", "Set Width", 3480, 1560, 975, 255, 12},
        {"lblKeyIn", "Frame Start", 2760, 2160, 975, 255},
        {"cboFrameStart", "", 3840, 2160, 735, 330, 1},
        {"lblKeyOut", "Frame End", 2760, 2520, 975, 255},
        {"cboFrameEnd", "", 3840, 2520, 735, 330, 2},
        {"chkUndoSave", "Save Undo", 120, 2580, 1335, 375, 7},
        {"cmd_Run", "Apply", 120, 3000, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 3000, 1215, 375, 6},
        {"cmdCancel", "Done", 3000, 3000, 1575, 375, 4},
    };
    d.sourceListName = QStringLiteral("cboStripeOptions");
    d.sources = sourceListFull();
    d.kind = KindControl::Options;
    d.kindName = QStringLiteral("optDirection");
    d.kindEntries = {"Horizontal Stripes", "Vertical Stripes", " Weaves"};
    d.undoNeedsKind = true;
    d.stripeSizes = true;
    d.emptyMessage = QStringLiteral("Slot Empty.");
    d.stored = kBounds;
    d.apply = {ApplyStep::Remember,   ApplyStep::SizeCheck, ApplyStep::StopAnimation, ApplyStep::Offer,
               ApplyStep::EmptyCheck, ApplyStep::SpanCheck, ApplyStep::StoredBoundsCheck, ApplyStep::SaveUndo,
               ApplyStep::Disable,    ApplyStep::Run,       ApplyStep::Enable,        ApplyStep::ReturnAndRefresh};
    d.dispatch = {
        {"HStripesTo", To, 0, HStripesTo},       {"HStripes2Stored", To, 0, HStripes2Stored},
        {"HStripesFrom", From, 0, HStripesFrom}, {"HStripesFromStored", From, 0, HStripesFromStored},
        {"VStripesTo", To, 1, VStripesTo},       {"VStripes2Stored", To, 1, VStripes2Stored},
        {"VStripesFrom", From, 1, VStripesFrom}, {"VStripesFromStored", From, 1, VStripesFromStored},
        {"WeaveTo", To, 2, WeaveTo},             {"Weave2Stored", To, 2, Weave2Stored},
        {"WeaveFrom", From, 2, WeaveFrom},       {"WeaveFromStored", From, 2, WeaveFromStored},
    };
    return d;
}

frmStripes::frmStripes()
    : EffectDialog(description()), cboStripeOptions(sourceList), optDirection(kindOptions) {
    Form_Load();
}

}  // namespace lv
