#include "transitions/stretches/Stretches.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/shapes/Shapes.h"
#include "transitions/stretches/StretchGeometry.h"

namespace lv {

namespace {

using enum Direction;
using stretches::Motion;

constexpr StoredBounds kBounds{3, 2};

// The four plain procedures of the dialog; each has its stored pair.
enum class Procedure { StretchOver, StretchCenter, StretchAway, Squeeze };

struct StretchKind {
    const char* text;
    Procedure procedure;
    int16_t mode;
};

// In the kind list's order.
constexpr StretchKind kKinds[] = {
    {"Stretch Over From Left", Procedure::StretchOver, 1},
    {"Stretch Over From Right", Procedure::StretchOver, 2},
    {"Stretch Over From Top", Procedure::StretchOver, 3},
    {"Stretch Over From Bottom", Procedure::StretchOver, 4},
    {"Stretch Horizontally From Center", Procedure::StretchCenter, 1},
    {"Stretch Vertically From Center", Procedure::StretchCenter, 2},
    {"Stretch Away To Left", Procedure::StretchAway, 1},
    {"Stretch Away To Right", Procedure::StretchAway, 2},
    {"Stretch Away To Top", Procedure::StretchAway, 3},
    {"Stretch Away To Bottom", Procedure::StretchAway, 4},
    {"Stretch Horizontally To Center", Procedure::StretchCenter, 3},
    {"Stretch Vertically To Center", Procedure::StretchCenter, 4},
    {"Squeeze To Left", Procedure::Squeeze, 1},
    {"Squeeze To Right", Procedure::Squeeze, 2},
    {"Squeeze To Top", Procedure::Squeeze, 3},
    {"Squeeze To Bottom", Procedure::Squeeze, 4},
    {"Squeeze Horizontally To Center", Procedure::Squeeze, 5},
    {"Squeeze Vertically To Center", Procedure::Squeeze, 6},
};

// The mode of the procedure's kind that has this text; 0 when none has it.
int16_t modeOf(Procedure p, const QString& kindText) {
    for (const StretchKind& k : kKinds)
        if (k.procedure == p && kindText == QLatin1String(k.text)) return k.mode;
    return 0;
}

// The whole of src resampled into the region of dst that v gives in this mode.
void stretchOverlay(RgbPlanes& dst, const RgbPlanes& src, int32_t W, int32_t H, int32_t mode, int32_t v) {
    const bool rows = mode >= 3;
    kern::StretchOverlay(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), W, H,
                         rows ? W : v, rows ? v : H, 0, 0, mode);
}

// Over To and Away From resample the source into the frame and write the frame; Over From and Away To
// resample the frame into the source and write the source.
bool intoSource(Motion m, Direction arrow) { return (m == Motion::Over) == (arrow == From); }

Written mix(Motion m, int32_t mode, Direction arrow, RgbPlanes& frame, RgbPlanes& source, int32_t j, int32_t n,
            int32_t W, int32_t H) {
    const bool toSource = intoSource(m, arrow);
    const int32_t v = stretches::regionValue(m, mode, j, n, W, H);
    if (stretches::regionShows(mode, v, W, H))
        stretchOverlay(toSource ? source : frame, toSource ? frame : source, W, H, mode, v);
    return toSource ? Written::Source : Written::Frame;
}

// The range is the lists' positions, the source made once, the progress the absolute frame number. Away
// under "----------->" draws every frame on the source as it was made, so that a shrinking region leaves
// none of the wider one before it; Over under "<-----------" lets the source keep every frame's region,
// which the next, wider one covers.
template <Motion M>
void plainStretch(const PlainCall& call, int16_t mode) {
    if (mode < 1 || mode > 4) return;
    if (call.source != kSwap && call.source != kPrimaryColor)
        throw SourceTextError("\"" + call.source.toStdString() + "\" is not a source this transition takes.");
    const Direction arrow = call.snapshot.direction;
    PlainFrameDescription d;
    d.range = RangeFrom::DialogIndices;
    d.progress = Progress::Absolute;
    d.filter = FilterFrom::OnFrame;
    d.renew = M == Motion::Away && arrow == To ? Renewal::KeptCopy : Renewal::None;
    runPlainTransition(d, call, [mode, arrow](PlainStep& s) {
        return mix(M, mode, arrow, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H);
    });
}

// The stored frame takes the source's place; the mode comes from the kind's text, every frame.
template <Motion M, Direction D>
void storedStretch(const StoredCall& call) {
    constexpr Procedure p = M == Motion::Over ? Procedure::StretchOver : Procedure::StretchAway;
    StoredFrameDescription d;
    d.bounds = kBounds;
    d.gotoZeroAfterLock = true;
    d.gotoStartBeforeMix = true;
    runStoredTransition(d, D, call, [&call](StoredStep& s) {
        return mix(M, modeOf(p, call.snapshot.kindText), call.snapshot.direction, s.frame, s.stored, s.j, s.n, s.W,
                   s.H);
    });
}

// The procedures a kind's row calls, by the kind's procedure.
struct ProcedureNames {
    Procedure procedure;
    const char* plainName;
    void (*plain)(const PlainCall&, int16_t);
    const char* toName;
    StoredProcedure to;
    const char* fromName;
    StoredProcedure from;
};

// Per kind, in list order: its plain procedure with its mode under either arrow, its stored pair by the arrow.
std::vector<ProcedureRow> dispatch() {
    const ProcedureNames built[] = {
        {Procedure::StretchOver, "StretchOver", StretchOver, "StretchOverToStored", StretchOverToStored,
         "StretchOverFromStored", StretchOverFromStored},
        {Procedure::StretchAway, "StretchAway", StretchAway, "StretchAwayToStored", StretchAwayToStored,
         "StretchAwayFromStored", StretchAwayFromStored},
    };
    std::vector<ProcedureRow> rows;
    for (const StretchKind& k : kKinds)
        for (const ProcedureNames& n : built) {
            if (n.procedure != k.procedure) continue;
            rows.push_back(ProcedureRow::eitherArrow(
                n.plainName, k.text, [plain = n.plain, mode = k.mode](const PlainCall& c) { plain(c, mode); }));
            rows.emplace_back(n.toName, To, k.text, n.to);
            rows.emplace_back(n.fromName, From, k.text, n.from);
        }
    return rows;
}

}  // namespace

void StretchOver(const PlainCall& call, int16_t mode) { plainStretch<Motion::Over>(call, mode); }
void StretchAway(const PlainCall& call, int16_t mode) { plainStretch<Motion::Away>(call, mode); }
constinit const StoredProcedure StretchOverToStored = storedStretch<Motion::Over, To>;
constinit const StoredProcedure StretchOverFromStored = storedStretch<Motion::Over, From>;
constinit const StoredProcedure StretchAwayToStored = storedStretch<Motion::Away, To>;
constinit const StoredProcedure StretchAwayFromStored = storedStretch<Motion::Away, From>;

DialogDescription frmStretches::description() {
    QStringList kinds;
    for (const StretchKind& k : kKinds) kinds << QString::fromLatin1(k.text);
    DialogDescription d = shapeDialog(
        {"frmStretches", "Lumvane-Stretch / Squeeze", "cboStretchOptions", kinds, 960, 1200, 960, 1440, 2775},
        dispatch());
    d.clientWidth = 4845;
    d.clientHeight = 3300;
    d.sources = sourceListShort();
    d.slotByIndexOffset = 2;
    d.emptyMessage = QStringLiteral("Slot Empty.");
    // The offer leaves the lists as it made them; the stored bounds bring them back in step.
    using S = ApplyStep;
    d.apply = {S::Remember,  S::SizeCheck, S::StopAnimation, S::Offer,  S::EmptyCheck, S::SpanCheck,
               S::StoredBoundsCheck, S::SaveUndo, S::Disable, S::Run, S::Enable,     S::ReturnAndRefresh};
    d.disableAllButtons = true;
    d.undoReturnsToFirstFrame = false;
    return d;
}

frmStretches::frmStretches()
    : EffectDialog(description()), cboStretchOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
