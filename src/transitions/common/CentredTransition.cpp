/*
 * Runs the centred row, column, cross and box transitions. runPlain and runStored both hand every
 * step to mixStep, which sets the band from the step number and copies pixels from the other
 * picture into the frame. Where the picture being reached belongs inside the band, BoxMix copies
 * the band straight in. Otherwise mixOutside cuts the rest of the picture into rectangles and
 * copies those, so the frame keeps only its band. Plain runs check the source text and may repaint
 * a colour source each frame, and dialog fills the families' shared dialog from their names.
 */
#include "transitions/common/CentredTransition.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lv::centred {

namespace {

// The steps read nothing of the host's picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

bool mixes(Mix mix, int32_t j, int32_t n) {
    switch (mix) {
        case Mix::Always: return true;
        case Mix::PastFirst: return j > 0;
        case Mix::BeforeLast: return j < n;
    }
    // A value outside the three cases mixes nothing.
    return false;
}

void boxMix(RgbPlanes& dst, const RgbPlanes& src, int32_t W, int32_t H, const Box& b) {
    kern::BoxMix(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), W, H, b.x1, b.y1,
                 b.x2, b.y2);
}

// dst takes src everywhere outside the boxes: slab by slab of rows that the same boxes cross, the gaps between
// the columns they cover.
void mixOutside(RgbPlanes& dst, const RgbPlanes& src, int32_t W, int32_t H, const Boxes& b) {
    std::vector<Box> in;  // the boxes clipped to the picture, the empty ones left out
    for (int k = 0; k < b.count; ++k) {
        // Clipping to 0 .. W and 0 .. H keeps every copy inside the picture; a box whose near edge
        // has passed its far one (x1 = x2 + 1) is dropped here.
        const Box c{std::max(b.box[k].x1, 0), std::max(b.box[k].y1, 0), std::min(b.box[k].x2, W),
                    std::min(b.box[k].y2, H)};
        if (c.x1 <= c.x2 && c.y1 <= c.y2) in.push_back(c);
    }
    // The cuts split rows 0 .. H into slabs in which each box covers either the whole slab or none
    // of it; H + 1 closes the last slab. With H = 9 and one box on rows 3 .. 6 the cuts are 0, 3,
    // 7, 10, giving slabs 0 .. 2, 3 .. 6 and 7 .. 9.
    std::vector<int32_t> cuts{0, H + 1};
    for (const Box& c : in) cuts.insert(cuts.end(), {c.y1, c.y2 + 1});
    std::sort(cuts.begin(), cuts.end());
    // Equal cuts would make empty slabs, so duplicates are removed after the sort.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const int32_t y1 = cuts[k], y2 = cuts[k + 1] - 1;
        std::vector<std::pair<int32_t, int32_t>> covered;
        for (const Box& c : in)
            if (c.y1 <= y1 && c.y2 >= y2) covered.emplace_back(c.x1, c.x2);
        // Sorting by left edge makes the gaps come out from left to right. Overlapping spans, such
        // as a cross's two bands, merge because x keeps the furthest right edge seen so far.
        std::sort(covered.begin(), covered.end());
        int32_t x = 0;  // the first column not yet covered or taken
        for (const auto& [x1, x2] : covered) {
            // With W = 9 and columns 3 .. 6 covered, x starts at 0, so columns 0 .. 2 are copied
            // and x becomes 7.
            if (x1 > x) boxMix(dst, src, W, H, {x, y1, x1 - 1, y2});
            x = std::max(x, x2 + 1);
        }
        // This is the gap after the last covered span, up to W inclusive; nothing is copied when
        // coverage reaches W.
        if (x <= W) boxMix(dst, src, W, H, {x, y1, W, y2});
    }
}

// Step j of n between the frame and the other picture, written into the frame; returns the triple that becomes
// the frame.
WrittenBack mixStep(Shape shape, Motion m, Direction d, Mix mix, Step& s, Rounding r) {
    RgbPlanes& frame = s.frame;
    const RgbPlanes& other = *s.source;
    const int32_t j = s.j, n = s.n, W = s.W, H = s.H;
    // The band goes straight into the frame for Open To and Close From. For Open From and Close To
    // the frame keeps its band and takes everything else.
    const bool intoFrame = (m == Motion::Open) == (d == Direction::To);
    // An unmixed step leaves the frame as it is where the band would go into it. Where the frame
    // would keep only its band, it hands back the other picture whole.
    if (!mixes(mix, j, n)) return intoFrame ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
    // An opening band counts its step down. With n = 4, j = 0 gives inset 4 of 4, the centre line,
    // and j = 4 gives 0, the whole picture; a closing band runs the other way.
    const Boxes b = boxes(shape, m == Motion::Open ? n - j : j, n, W, H, r);
    if (intoFrame)
        for (int k = 0; k < b.count; ++k) boxMix(frame, other, W, H, b.box[k]);
    else
        mixOutside(frame, other, W, H, b);
    // Both branches have written into the frame.
    return WrittenBack::FramePlanes;
}

}  // namespace

void runPlain(Shape shape, Motion motion, Direction d, PlainWalk walk, const PlainCall& call) {
    const SourceName name(call.source);
    // A text that is not a plain source name goes to refuseSource before the run is described.
    if (!name.plain()) refuseSource(call.source);
    // readsSourceOnly fits mixStep, which reads the other picture and never writes it.
    const PlainFrameDescription frame{.progress = Progress::Absolute,
                                      .read = kFrames,
                                      .renew = walk.renew,
                                      .readsSourceOnly = true,
                                      .visitFrom = walk.visitFrom,
                                      .visitTo = walk.visitTo};
    // This is decided once, outside the step, so the per-frame repaint happens only for walks that
    // ask for it and only for "Primary Color".
    const bool repaint = walk.rereadsColour && name.is == SourceName::Is::PrimaryColor;
    runPlainTransition(frame, call, [&](Step& s) {
        if (repaint) {  // the source made again has the colour read at the start; it takes the host's colour now
            // The host's current colour fills every plane of the source, so the mix below uses it.
            const Rgb c = unpackColor(s.host.Quo_getPrimaryColor());
            RgbPlanes& p = *s.source;
            kern::FillBufferColor(p.R.data(), p.G.data(), p.B.data(), c.r, c.g, c.b, s.W, s.H);
        }
        // Plain runs keep the inset in 16 bits, so their edges mirror each other.
        return mixStep(shape, motion, d, walk.mix, s, Rounding::Inset16);
    });
}

void runStored(Shape shape, Motion motion, Direction d, Mix mix, const StoredCall& call) {
    const StoredFrameDescription frame{.walk = kResizedWalk, .read = kFrames};
    // Stored runs differ from plain ones only in their walk and in rounding each edge on its own.
    runStoredTransition(frame, d, call, [&](Step& s) { return mixStep(shape, motion, d, mix, s, Rounding::EachEdge); });
}

DialogDescription dialog(DialogNames names) {
    // This one flag sets every difference between the two dialog kinds at once: the test order,
    // the source-mode offer, where Undo ends and the empty-slot text.
    const bool rangeFirst = names.frame == Frame::RangeFirst;
    const QString sourceList = QString::fromLatin1(names.sourceList);
    return {.frame = {.formName = QString::fromLatin1(names.form),
                      .caption = QString::fromLatin1(names.caption),
                      .clientWidth = 4680,
                      .clientHeight = names.height,
                      .layout = transitionLayout(sourceList, 1800,
                                                 kindPlaces({.labelLeft = 120,
                                                             .top = 1080,
                                                             .listLeft = 600,
                                                             .listWidth = 1575,
                                                             .labelWidth = 2535})),
                      .apply = transitionApply({.rangeFirst = rangeFirst, .offerRenewsSourceMode = !rangeFirst}),
                      .undoReturnsToFirstFrame = !rangeFirst},
            .sourceListName = sourceList,
            .sources = sourceListFull(),
            .kind = KindControl::Combo,
            .kindEntries = std::move(names.kinds),
            .emptyMessage = rangeFirst ? QStringLiteral("Slot Empty.") : QStringLiteral("Slot Empty"),
            .dispatch = std::move(names.dispatch)};
}

}  // namespace lv::centred
