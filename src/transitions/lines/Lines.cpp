#include "transitions/lines/Lines.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/blinds/BlindLevel.h"
#include "transitions/blinds/DoorDialogVariant.h"
#include "transitions/lines/LineMask.h"

namespace lv {

namespace {

using enum Direction;
using lines::LineRule;

constexpr StoredBounds kBounds{3, 2};

// Step j of n, plain and stored alike. To: the frame takes the source wherever the mask lies below the
// level, and at the last step becomes the source whole (also where the mask is 255); From: the source
// takes the frame the same way. The last step's copy replaces its mix, so the other triple is written.
Written lineStep(Direction d, RgbPlanes& frame, RgbPlanes& source, const ColorPlane& M, int32_t j, int32_t n,
                 int32_t W, int32_t H) {
    const bool to = d == To;
    if (j == n) return to ? Written::Source : Written::Frame;
    RgbPlanes& out = to ? frame : source;
    const RgbPlanes& in = to ? source : frame;
    kern::AlphaMixThresh(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(), M.data(),
                         blinds::level(j, n), W, H);
    return to ? Written::Frame : Written::Source;
}

// The mask is built before any plane is fetched. No lock, pointer or progress: the run ends by redrawing the
// host. The swap is copied once whatever the text (a text that names no source keeps it), "Primary Color"
// painted into it once, and a filter made on a copy of each frame. A From run writes into the source and
// never renews it: the level only rises, so a pixel that took an earlier frame takes the current one too.
template <LineRule R, Direction D>
void plainLines(const PlainCall& call) {
    ColorPlane mask;
    PlainFrameDescription d;
    d.lock = LockPoint::BeforeSource;
    d.bracket = kNoBracket;
    d.bracket.refreshAtEnd = true;
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::CopyOfFrame;
    d.read = FrameRead::Take;  // the step reads nothing of the host's picture
    d.beforeLock = [&mask](HostObject&, const PlainStart& st) {
        mask = lines::buildLineMask(R, st.W, st.H);
        return true;
    };
    runPlainTransition(d, call, [&mask](PlainStep& s) {
        return lineStep(D, s.frame, *s.source, mask, s.i - s.first, s.last - s.first, s.W, s.H);
    });
}

// The mask is built right before the mix loop: after the lock (To), after the inserts (From).
template <LineRule R, Direction D>
void storedLines(const StoredCall& call) {
    ColorPlane mask;
    StoredFrameDescription d;
    d.read = FrameRead::Take;
    d.bounds = kBounds;
    d.prepare = [&mask](HostObject& host, const StoredCounts&) {
        const auto H = static_cast<int16_t>(host.Quo_BufferHeight());
        const auto W = static_cast<int16_t>(host.Quo_BufferWidth());
        mask = lines::buildLineMask(R, W, H);
        return true;
    };
    runStoredTransition(d, D, call,
                        [&mask](StoredStep& s) { return lineStep(D, s.frame, s.stored, mask, s.j, s.n, s.W, s.H); });
}

}  // namespace

constinit const PlainProcedure LinesToLeftTo = plainLines<LineRule::ToLeft, To>;
constinit const PlainProcedure LinesToRightTo = plainLines<LineRule::ToRight, To>;
constinit const PlainProcedure LinesUpTo = plainLines<LineRule::Up, To>;
constinit const PlainProcedure LinesDownTo = plainLines<LineRule::Down, To>;
constinit const PlainProcedure LinesToLeftFrom = plainLines<LineRule::ToLeft, From>;
constinit const PlainProcedure LinesToRightFrom = plainLines<LineRule::ToRight, From>;
constinit const PlainProcedure LinesUpFrom = plainLines<LineRule::Up, From>;
constinit const PlainProcedure LinesDownFrom = plainLines<LineRule::Down, From>;
constinit const StoredProcedure LinesToLeft2Stored = storedLines<LineRule::ToLeft, To>;
constinit const StoredProcedure LinesToRight2Stored = storedLines<LineRule::ToRight, To>;
constinit const StoredProcedure LinesUp2Stored = storedLines<LineRule::Up, To>;
constinit const StoredProcedure LinesDown2Stored = storedLines<LineRule::Down, To>;
constinit const StoredProcedure LinesToLeftFromStored = storedLines<LineRule::ToLeft, From>;
constinit const StoredProcedure LinesToRightFromStored = storedLines<LineRule::ToRight, From>;
constinit const StoredProcedure LinesUpFromStored = storedLines<LineRule::Up, From>;
constinit const StoredProcedure LinesDownFromStored = storedLines<LineRule::Down, From>;

// The door dialog with the full source list and the four line kinds, its lower controls 120 twips higher and
// its kind list placed anew.
DialogDescription frmLines::description() {
    DialogDescription d = doorDialogVariant(QStringLiteral("frmLines"), QStringLiteral("Lumvane - Lines"), 4800, 3225,
                                            QStringLiteral("cboLineOptions"), 120,
                                            {
                                                {"cboTransitions", "", 1620, 1440, 1455, 330},
                                            });
    d.sources = sourceListFull();
    d.kindEntries = {"Lines to Left", "Lines to Right", "Lines Up", "Lines Down"};
    d.stored = kBounds;
    // "Slot Empty" before the range test; "Apply" is off from before the undo save until after the run.
    using S = ApplyStep;
    d.apply = {S::Remember,   S::SizeCheck,  S::StopAnimation,     S::OfferThenUpdate, S::EmptyCheck,
               S::SpanCheck,  S::StoredBoundsCheck, S::DisableRun, S::SaveUndo,        S::Disable,
               S::Run,        S::Enable,     S::EnableRun,         S::ReturnAndRefresh};
    d.dispatch = {
        {"LinesToLeftTo", To, 0, LinesToLeftTo},       {"LinesToLeft2Stored", To, 0, LinesToLeft2Stored},
        {"LinesToLeftFrom", From, 0, LinesToLeftFrom}, {"LinesToLeftFromStored", From, 0, LinesToLeftFromStored},
        {"LinesToRightTo", To, 1, LinesToRightTo},     {"LinesToRight2Stored", To, 1, LinesToRight2Stored},
        {"LinesToRightFrom", From, 1, LinesToRightFrom}, {"LinesToRightFromStored", From, 1, LinesToRightFromStored},
        {"LinesUpTo", To, 2, LinesUpTo},               {"LinesUp2Stored", To, 2, LinesUp2Stored},
        {"LinesUpFrom", From, 2, LinesUpFrom},         {"LinesUpFromStored", From, 2, LinesUpFromStored},
        {"LinesDownTo", To, 3, LinesDownTo},           {"LinesDown2Stored", To, 3, LinesDown2Stored},
        {"LinesDownFrom", From, 3, LinesDownFrom},     {"LinesDownFromStored", From, 3, LinesDownFromStored},
    };
    return d;
}

frmLines::frmLines() : EffectDialog(description()), cboLineOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
