#include "transitions/blinds/Blinds.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/blinds/BlindLevel.h"
#include "transitions/blinds/DoorDialogVariant.h"

namespace lv {

namespace {

using enum Direction;

constexpr StoredBounds kBounds{3, 2};

// The slat kind BlindMix takes: bands of rows or of columns.
enum class Slats : int32_t { Horizontal = 1, Vertical = 2 };

// Step j of n, plain and stored alike. To: the frame takes the source through the blinds, and at the last
// step becomes the source whole; From: the source takes the frame, and at the last step becomes the frame.
Written blindStep(Slats slats, Direction d, RgbPlanes& frame, RgbPlanes& source, int32_t j, int32_t n, int32_t W,
                  int32_t H) {
    RgbPlanes& out = d == To ? frame : source;
    const RgbPlanes& in = d == To ? source : frame;
    if (j < n)
        kern::BlindMix(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(), W, H,
                       blinds::level(j, n), static_cast<int32_t>(slats));
    else
        out = in;
    return d == To ? Written::Frame : Written::Source;
}

// No lock, pointer or progress: the run ends by redrawing the host. The swap is copied before the first
// frame whatever the text; every frame then fetches "Swap" again, paints "Primary Color" again (the colour
// read once) and makes a filter from a copy of the frame in hand, so what a From step wrote into the source
// does not last; To only reads the source, "Swap" where the host holds it. The frame is taken from the host.
// To leaves frame first alone, From frame last.
template <Slats K, Direction D>
void plainBlinds(const PlainCall& call) {
    PlainFrameDescription d;
    d.bracket = kNoBracket;
    d.bracket.refreshAtEnd = true;
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::CopyOfFrame;
    d.renew = Renewal::NamedOnly;
    d.readsSourceOnly = D == To;
    d.read = FrameRead::Take;
    d.visitFrom = D == To ? 1 : 0;
    d.visitTo = D == To ? 0 : -1;
    runPlainTransition(d, call, [](PlainStep& s) {
        return blindStep(K, D, s.frame, *s.source, s.i - s.first, s.last - s.first, s.W, s.H);
    });
}

// Every frame of the walk is fetched before its stored frame and written, the first (level 0) and the last
// (the whole copy) included.
template <Slats K, Direction D>
void storedBlinds(const StoredCall& call) {
    StoredFrameDescription d;
    d.read = FrameRead::Take;
    d.bounds = kBounds;
    runStoredTransition(d, D, call,
                        [](StoredStep& s) { return blindStep(K, D, s.frame, s.stored, s.j, s.n, s.W, s.H); });
}

}  // namespace

constinit const PlainProcedure HBlindsTo = plainBlinds<Slats::Horizontal, To>;
constinit const PlainProcedure VBlindsTo = plainBlinds<Slats::Vertical, To>;
constinit const PlainProcedure HBlindsFrom = plainBlinds<Slats::Horizontal, From>;
constinit const PlainProcedure VBlindsFrom = plainBlinds<Slats::Vertical, From>;
constinit const StoredProcedure HBlinds2Stored = storedBlinds<Slats::Horizontal, To>;
constinit const StoredProcedure VBlinds2Stored = storedBlinds<Slats::Vertical, To>;
constinit const StoredProcedure HBlindsFromStored = storedBlinds<Slats::Horizontal, From>;
constinit const StoredProcedure VBlindsFromStored = storedBlinds<Slats::Vertical, From>;

// The door dialog with the full source list and the two slat kinds, its lower controls 120 twips higher and
// four others placed anew.
DialogDescription frmBlinds::description() {
    DialogDescription d = doorDialogVariant(QStringLiteral("frmBlinds"), QStringLiteral("Lumvane-Blinds"), 4680, 3195,
                                            QStringLiteral("cboBlindsOptions"), 120,
                                            {
                                                {"StoredPreview", "", 2160, 660, 375, 375},
                                                {"lblStoredDesc", "", 2760, 720, 1815, 255},
                                                {"Label2", "", 840, 1200, 2775, 255},
                                                {"cboTransitions", "", 1440, 1440, 1575, 330},
                                            });
    d.sources = sourceListFull();
    d.kindEntries = {"Horizontal Blinds", "Vertical Blinds"};
    d.stored = kBounds;
    // "Slot Empty" comes before the range test and before any undo file is written.
    using S = ApplyStep;
    d.apply = {S::Remember,  S::SizeCheck,         S::StopAnimation, S::OfferThenUpdate, S::EmptyCheck,
               S::SpanCheck, S::StoredBoundsCheck, S::SaveUndo,      S::Disable,         S::Run,
               S::Enable,    S::ReturnAndRefresh};
    d.undoReturnsToFirstFrame = true;
    // In the order the dialog tests them: To and From of the horizontal blinds, then of the vertical.
    d.dispatch = {
        {"HBlindsTo", To, 0, HBlindsTo},     {"HBlinds2Stored", To, 0, HBlinds2Stored},
        {"HBlindsFrom", From, 0, HBlindsFrom}, {"HBlindsFromStored", From, 0, HBlindsFromStored},
        {"VBlindsTo", To, 1, VBlindsTo},     {"VBlinds2Stored", To, 1, VBlinds2Stored},
        {"VBlindsFrom", From, 1, VBlindsFrom}, {"VBlindsFromStored", From, 1, VBlindsFromStored},
    };
    return d;
}

frmBlinds::frmBlinds() : EffectDialog(description()), cboBlindsOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
