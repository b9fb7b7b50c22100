/*
 * Mixes a centred shape between a frame and a second picture at each step of a run, and builds the
 * description shared by the centred dialogs. runPlain and runStored both hand each frame to
 * mixStep. mixStep chooses which of the two pictures takes the shape and reports which one was
 * written back. Plain runs round the boxes with Inset16 and stored runs with EachEdge. dialog()
 * lays out a fixed set of controls and orders the "Apply" checks by the Frame choice.
 */
#include "transitions/boxes/CentredTransition.h"

#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"

namespace lv::centred {

namespace {

// Used both as the stored bounds of each stored run and as the dialog's stored bounds.
constexpr StoredBounds kBounds{3, 2};

// Decides whether step j of n changes pixels. With n = 10, PastFirst skips only j = 0 and
// BeforeLast skips only j = 10.
bool mixes(Mix mix, int32_t j, int32_t n) {
    switch (mix) {
        case Mix::Always: return true;
        case Mix::PastFirst: return j > 0;
        case Mix::BeforeLast: return j < n;
    }
    return false;
}

// Step j of n between the frame and the other picture; returns the triple that becomes the frame.
Written mixStep(Shape shape, Motion m, Direction d, Mix mix, RgbPlanes& frame, RgbPlanes& other, int32_t j, int32_t n,
                int32_t W, int32_t H, Rounding r) {
    // Open with To, or Close with From, writes into the frame. The other two pairs write into the
    // other picture, reading from the frame.
    const bool intoFrame = (m == Motion::Open) == (d == Direction::To);
    if (mixes(mix, j, n)) {
        RgbPlanes& dst = intoFrame ? frame : other;
        const RgbPlanes& src = intoFrame ? other : frame;
        // The box size follows the step: with n = 10 and j = 3, Open asks for step 7 and Close for
        // step 3.
        const Boxes b = boxes(shape, m == Motion::Open ? n - j : j, n, W, H, r);
        // Each of the b.count boxes is mixed from src into dst in turn.
        for (int k = 0; k < b.count; ++k)
            kern::BoxMix(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), W, H,
                         b.box[k].x1, b.box[k].y1, b.box[k].x2, b.box[k].y2);
    }
    // The written triple is reported even on a step where mixes() left both pictures untouched.
    return intoFrame ? Written::Frame : Written::Source;
}

}  // namespace

void runPlain(Shape shape, Motion motion, Direction d, PlainWalk walk, const PlainCall& call) {
    PlainFrameDescription frame;
    frame.range = RangeFrom::DialogIndices;
    frame.progress = Progress::Absolute;
    frame.renew = walk.renew;
    frame.unknownText = UnknownText::Refused;
    frame.visitFrom = walk.visitFrom;
    frame.visitTo = walk.visitTo;
    runPlainTransition(frame, call, [&](PlainStep& s) {
        // The step index counts from the first frame of the range, so the first frame is j = 0 and
        // the span is n.
        return mixStep(shape, motion, d, walk.mix, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H,
                       Rounding::Inset16);
    });
}

void runStored(Shape shape, Motion motion, Direction d, Mix mix, const StoredCall& call) {
    StoredFrameDescription frame;
    frame.bounds = kBounds;
    frame.rereadSizeAfterLock = true;
    // Stored runs take j and n from the stored step itself rather than computing them from a
    // range.
    runStoredTransition(frame, d, call, [&](StoredStep& s) {
        return mixStep(shape, motion, d, mix, s.frame, s.stored, s.j, s.n, s.W, s.H, Rounding::EachEdge);
    });
}

DialogDescription dialog(Frame frame, const QString& form, const QString& caption, int clientHeight,
                         const QString& sourceList, const QStringList& kinds) {
    DialogDescription d;
    d.formName = form;
    d.caption = caption;
    d.clientWidth = 4680;
    d.clientHeight = clientHeight;
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {sourceList, "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"Label2", "Transition Type", 120, 1080, 2535, 255},
        {"cboTransitions", "", 600, 1320, 1575, 330, 8},
        {"lblKeyIn", "Frame Start", 2760, 1800, 975, 255},
        {"cboFrameStart", "", 3840, 1800, 735, 330, 1},
        {"lblKeyOut", "Frame End", 2760, 2160, 975, 255},
        {"cboFrameEnd", "", 3840, 2160, 735, 330, 2},
        {"chkUndoSave", "Save Undo", 120, 2160, 1335, 375, 7},
        {"cmd_Run", "Apply", 120, 2640, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 2640, 1215, 375, 6},
        {"cmdCancel", "Done", 3000, 2640, 1575, 375, 4},
    };
    d.sourceListName = sourceList;
    d.sources = sourceListFull();
    d.kind = KindControl::Combo;
    d.kindName = QStringLiteral("cboTransitions");
    d.kindEntries = kinds;
    d.stored = kBounds;
    // RangeFirst checks the span before the slot's emptiness, uses plain Offer and shows "Slot
    // Empty."; otherwise the empty check comes first, the offer also updates, and "Undo" returns
    // to the first frame.
    const bool rangeFirst = frame == Frame::RangeFirst;
    if (rangeFirst) d.emptyMessage = QStringLiteral("Slot Empty.");
    d.undoReturnsToFirstFrame = !rangeFirst;
    const ApplyStep offer = rangeFirst ? ApplyStep::Offer : ApplyStep::OfferThenUpdate;
    const ApplyStep firstCheck = rangeFirst ? ApplyStep::SpanCheck : ApplyStep::EmptyCheck;
    const ApplyStep secondCheck = rangeFirst ? ApplyStep::EmptyCheck : ApplyStep::SpanCheck;
    // The undo save comes before "Disable" here, and no "Unlock" step is run.
    d.apply = {ApplyStep::Remember,  ApplyStep::SizeCheck, ApplyStep::StopAnimation, offer,
               firstCheck,           secondCheck,          ApplyStep::StoredBoundsCheck, ApplyStep::SaveUndo,
               ApplyStep::Disable,   ApplyStep::Run,       ApplyStep::Enable,        ApplyStep::ReturnAndRefresh};
    return d;
}

}  // namespace lv::centred
