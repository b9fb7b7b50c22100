#include "transitions/stretches/Stretches.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/stretches/StretchGeometry.h"

#include <utility>

namespace lv {

namespace {

using enum Direction;
using stretches::Band;
using stretches::Motion;
using stretches::Skip;

// The four plain procedures of the dialog; each has its stored pair.
enum class Procedure { StretchOver, StretchCenter, StretchAway, Squeeze };

// How a kind lays its two pictures out.
enum class Layout {
    Edge,    // one picture resampled into a region at an edge, over the other
    Band,    // one picture resampled into a band centred on the picture, over the other
    Split,   // both resampled side by side, split along a line that crosses the picture
    Panels,  // the outgoing picture resampled into a closing centred band, the incoming one in the panels beside it
};

struct StretchKind {
    const char* text;
    Procedure procedure;
    int16_t mode;  // the plain procedure's mode; for Edge and Split also the side the region lies on
    Layout layout;
    Motion motion;  // Over: the incoming picture is the one resampled, growing; Away: the outgoing one, shrinking
    bool rows;      // the layout runs down the rows, else across the columns
    Skip skip = Skip::None;           // Band: the end frame left to itself, stored or under "----------->"
    Skip plainFromSkip = Skip::None;  // and in a plain run under "<-----------"
};

// In the kind list's order. Only the plain horizontal closing band under "<-----------" passes its last,
// empty band to the kernel.
constexpr StretchKind kKinds[] = {
    {"Stretch Over From Left", Procedure::StretchOver, 1, Layout::Edge, Motion::Over, false},
    {"Stretch Over From Right", Procedure::StretchOver, 2, Layout::Edge, Motion::Over, false},
    {"Stretch Over From Top", Procedure::StretchOver, 3, Layout::Edge, Motion::Over, true},
    {"Stretch Over From Bottom", Procedure::StretchOver, 4, Layout::Edge, Motion::Over, true},
    {"Stretch Horizontally From Center", Procedure::StretchCenter, 1, Layout::Band, Motion::Over, false, Skip::First,
     Skip::First},
    {"Stretch Vertically From Center", Procedure::StretchCenter, 2, Layout::Band, Motion::Over, true},
    {"Stretch Away To Left", Procedure::StretchAway, 1, Layout::Edge, Motion::Away, false},
    {"Stretch Away To Right", Procedure::StretchAway, 2, Layout::Edge, Motion::Away, false},
    {"Stretch Away To Top", Procedure::StretchAway, 3, Layout::Edge, Motion::Away, true},
    {"Stretch Away To Bottom", Procedure::StretchAway, 4, Layout::Edge, Motion::Away, true},
    {"Stretch Horizontally To Center", Procedure::StretchCenter, 3, Layout::Band, Motion::Away, false, Skip::Last,
     Skip::None},
    {"Stretch Vertically To Center", Procedure::StretchCenter, 4, Layout::Band, Motion::Away, true},
    {"Squeeze To Left", Procedure::Squeeze, 1, Layout::Split, Motion::Away, false},
    {"Squeeze To Right", Procedure::Squeeze, 2, Layout::Split, Motion::Away, false},
    {"Squeeze To Top", Procedure::Squeeze, 3, Layout::Split, Motion::Away, true},
    {"Squeeze To Bottom", Procedure::Squeeze, 4, Layout::Split, Motion::Away, true},
    {"Squeeze Horizontally To Center", Procedure::Squeeze, 5, Layout::Panels, Motion::Away, false},
    {"Squeeze Vertically To Center", Procedure::Squeeze, 6, Layout::Panels, Motion::Away, true},
};

// The procedure's kind with this mode (plain runs) or this text (stored runs); none when no kind has it.
const StretchKind* kindOf(Procedure p, int16_t mode) {
    for (const StretchKind& k : kKinds)
        if (k.procedure == p && k.mode == mode) return &k;
    return nullptr;
}
const StretchKind* kindOf(Procedure p, const QString& kindText) {
    for (const StretchKind& k : kKinds)
        if (k.procedure == p && kindText == QLatin1String(k.text)) return &k;
    return nullptr;
}

enum class Walk { Plain, Stored };

void stretchOverlay(RgbPlanes& dst, const RgbPlanes& src, const Step& s, int32_t regionW, int32_t regionH, int32_t x,
                    int32_t y, int32_t mode) {
    kern::StretchOverlay(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), s.W, s.H,
                         regionW, regionH, x, y, mode);
}

// The whole of src resampled into the band of columns (kernel mode 5) or rows (mode 6) of dst.
void bandOverlay(RgbPlanes& dst, const RgbPlanes& src, const Step& s, bool rows, Band b) {
    if (rows) stretchOverlay(dst, src, s, s.W, b.far, 0, b.offset, 6);
    else stretchOverlay(dst, src, s, b.far, s.H, b.offset, 0, 5);
}

// Under "----------->" the incoming picture is the source: a stretch that resamples the incoming picture
// draws the source into the frame and writes the frame, one that resamples the outgoing picture draws the
// frame into the source and writes the source; under "<-----------" the reverse.
bool intoSource(Motion m, Direction arrow) { return (m == Motion::Over) == (arrow == From); }

// Whether a plain run draws every frame on the source as it was made: every stretch that draws into the
// source, so that a region that shrinks leaves none of the wider one before it, but the stretch over, whose
// source keeps every frame's region for the next, wider one to cover.
bool restoresSource(const StretchKind& k, Direction arrow) {
    return (k.layout == Layout::Edge || k.layout == Layout::Band) && intoSource(k.motion, arrow) &&
           k.procedure != Procedure::StretchOver;
}

WrittenBack stretch(const StretchKind& k, Direction arrow, Walk walk, Step& s) {
    const bool toSource = intoSource(k.motion, arrow);
    RgbPlanes& dst = toSource ? *s.source : s.frame;
    const RgbPlanes& src = toSource ? s.frame : *s.source;
    if (k.layout == Layout::Edge) {
        const int32_t v = stretches::regionValue(k.motion, k.mode, s.j, s.n, s.W, s.H);
        if (stretches::regionShows(k.mode, v, s.W, s.H))
            stretchOverlay(dst, src, s, k.rows ? s.W : v, k.rows ? v : s.H, 0, 0, k.mode);
    } else {
        const Band b = stretches::centreBand(k.motion, s.j, s.n, k.rows ? s.H : s.W);
        const Skip skip = walk == Walk::Plain && arrow == From ? k.plainFromSkip : k.skip;
        if (stretches::bandCalled(k.rows, skip, b, s.j, s.n, s.W)) bandOverlay(dst, src, s, k.rows, b);
    }
    return toSource ? WrittenBack::SourcePlanes : WrittenBack::FramePlanes;
}

// Both pictures fitted side by side: the outgoing one into the part toward the kind's edge, the incoming
// one into the rest, the part where a stretch away's region lies. The kernel writes every sample of its
// first picture. Side by side across the columns it reads each row before it writes it, so the frame takes the
// result in place; down the rows spare planes the run keeps from frame to frame take it (the frame would be read
// whole first), and no copy of the frame is needed either way.
WrittenBack split(const StretchKind& k, Direction arrow, Step& s, RgbPlanes& spare) {
    if (s.j == (arrow == To ? s.n : 0)) return WrittenBack::SourcePlanes;  // the source exactly
    if (!stretches::edgeSqueezed(s.j, s.n)) return WrittenBack::FramePlanes;  // the frame as it was
    const int32_t v = stretches::regionValue(k.motion, k.mode, s.j, s.n, s.W, s.H);
    const RgbPlanes& outgoing = arrow == To ? s.frame : *s.source;
    const RgbPlanes& incoming = arrow == To ? *s.source : s.frame;
    const bool outgoingFirst = stretches::fromNearEdge(k.mode);
    const RgbPlanes& a = outgoingFirst ? outgoing : incoming;
    const RgbPlanes& b = outgoingFirst ? incoming : outgoing;
    if (k.rows && (spare.W() != s.W || spare.H() != s.H)) spare = RgbPlanes(s.W, s.H);
    RgbPlanes& out = k.rows ? spare : s.frame;
    kern::SqueezeOverlay(out.R.data(), out.G.data(), out.B.data(), a.R.data(), a.G.data(), a.B.data(), b.R.data(),
                         b.G.data(), b.B.data(), s.W, s.H, k.rows ? s.W : v, k.rows ? v : s.H, 0, 0, k.rows ? 2 : 1);
    if (k.rows) std::swap(s.frame, spare);
    return WrittenBack::FramePlanes;
}

// The outgoing picture fitted into a band that closes on the centre, the incoming one, at its own size, in
// the two panels beside it. The source is only read.
WrittenBack panels(const StretchKind& k, Direction arrow, Step& s, RgbPlanes& spare) {
    const Band b = stretches::centreBand(k.motion, s.j, s.n, k.rows ? s.H : s.W);
    const RgbPlanes& source = *s.source;
    auto doorMix = [&](RgbPlanes& dst, const RgbPlanes& src) {
        kern::DoorMix(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), s.W, s.H,
                      b.offset, k.rows ? 2 : 1);
    };
    if (stretches::centreSqueezed(k.rows, b.offset, s.j, s.n, s.W)) {
        if (arrow == To) {
            spare = source;
            bandOverlay(spare, s.frame, s, k.rows, b);
            std::swap(s.frame, spare);
            doorMix(s.frame, source);
        } else {
            bandOverlay(s.frame, source, s, k.rows, b);
            std::swap(spare, s.frame);
            s.frame = s.host.getBuffer();
            doorMix(spare, s.frame);
            std::swap(s.frame, spare);
        }
    } else if (s.j == s.n) {
        if (arrow == To) return WrittenBack::SourcePlanes;  // the source exactly
        s.frame = s.host.getBuffer();  // the frame as it was
    }
    return WrittenBack::FramePlanes;
}

WrittenBack mix(const StretchKind& k, Direction arrow, Walk walk, Step& s, RgbPlanes& spare) {
    switch (k.layout) {
        case Layout::Edge:
        case Layout::Band: return stretch(k, arrow, walk, s);
        case Layout::Split: return split(k, arrow, s, spare);
        case Layout::Panels: return panels(k, arrow, s, spare);
    }
    return WrittenBack::FramePlanes;
}

// Whether a kind's steps read the host's picture: the panels read the frame again; the host hands the frame over
// to every other kind, and to a step that has no kind and writes the frame back as it was.
FrameRead framesFor(const StretchKind* k) {
    return k && k->layout == Layout::Panels ? FrameRead::Copy : FrameRead::Take;
}

// The range is the lists' positions, the source made once, the progress the absolute frame number.
void plainRun(Procedure p, const PlainCall& call, int16_t mode) {
    const StretchKind* k = kindOf(p, mode);
    if (!k) return;
    if (call.source != kSwap && call.source != kPrimaryColor) refuseSource(call.source);
    const Direction arrow = call.snapshot.direction;
    const PlainFrameDescription d{.progress = Progress::Absolute,
                                  .filter = FilterFrom::OnFrame,
                                  .read = framesFor(k),
                                  .renew = restoresSource(*k, arrow) ? Renewal::KeptCopy : Renewal::None};
    RgbPlanes spare;
    runPlainTransition(d, call, [k, arrow, &spare](Step& s) { return mix(*k, arrow, Walk::Plain, s, spare); });
}

// The stored frame takes the source's place; the kind comes from its text. A text that is none of the procedure's
// kinds writes every frame back as it was.
template <Procedure P, Direction D>
void storedRun(const StoredCall& call) {
    const StretchKind* k = kindOf(P, call.snapshot.kindText);
    const StoredFrameDescription d{.walk = kFromFrameZeroWalk, .read = framesFor(k)};
    RgbPlanes spare;
    runStoredTransition(d, D, call, [k, &call, &spare](Step& s) {
        if (!k) return WrittenBack::FramePlanes;
        return mix(*k, call.snapshot.direction, Walk::Stored, s, spare);
    });
}

// Per kind, in list order: its plain procedure with its mode under either arrow, its stored pair by the arrow.
std::vector<ProcedureRow> dispatch() {
    struct Procedures {
        void (*plain)(const PlainCall&, int16_t);
        StoredProcedure to, from;
    };
    static constexpr Procedures procedures[] = {
        {StretchOver, storedRun<Procedure::StretchOver, To>, storedRun<Procedure::StretchOver, From>},
        {StretchCenter, storedRun<Procedure::StretchCenter, To>, storedRun<Procedure::StretchCenter, From>},
        {StretchAway, storedRun<Procedure::StretchAway, To>, storedRun<Procedure::StretchAway, From>},
        {Squeeze, storedRun<Procedure::Squeeze, To>, storedRun<Procedure::Squeeze, From>},
    };
    std::vector<ProcedureRow> rows;
    for (const StretchKind& k : kKinds) {
        const Procedures& p = procedures[static_cast<int>(k.procedure)];
        rows.push_back({.eitherArrow = true,
                        .choice = k.text,
                        .plain = [plain = p.plain, mode = k.mode](const PlainCall& c) { plain(c, mode); }});
        rows.push_back({.arrow = To, .choice = k.text, .stored = p.to});
        rows.push_back({.arrow = From, .choice = k.text, .stored = p.from});
    }
    return rows;
}

}  // namespace

void StretchOver(const PlainCall& call, int16_t mode) { plainRun(Procedure::StretchOver, call, mode); }
void StretchCenter(const PlainCall& call, int16_t mode) { plainRun(Procedure::StretchCenter, call, mode); }
void StretchAway(const PlainCall& call, int16_t mode) { plainRun(Procedure::StretchAway, call, mode); }
void Squeeze(const PlainCall& call, int16_t mode) { plainRun(Procedure::Squeeze, call, mode); }
LV_DEFINE_PROCEDURES(LV_STRETCH_STORED_PROCEDURES)

DialogDescription frmStretches::description() {
    const QString sourceList = QStringLiteral("cboStretchOptions");
    QStringList kinds;
    for (const StretchKind& k : kKinds) kinds << QString::fromLatin1(k.text);
    return {.frame = {.formName = "frmStretches",
                      .caption = "Lumvane-Stretch / Squeeze",
                      .clientWidth = 4845,
                      .clientHeight = 3300,
                      .layout = transitionLayout(
                          sourceList, 1920,
                          kindPlaces({.labelLeft = 960, .top = 1200, .listLeft = 960, .listWidth = 2775})),
                      // The offer leaves the lists as it made them; the stored bounds bring them back in step.
                      .apply = transitionApply({.offerRenewsSourceMode = false}),
                      .disableAllButtons = true},
            .sourceListName = sourceList,
            .sources = sourceListShort(),
            .kind = KindControl::Combo,
            .kindEntries = kinds,
            .emptyMessage = QStringLiteral("Slot Empty."),
            .dispatch = dispatch()};
}

frmStretches::frmStretches()
    : EffectDialog(description()), cboStretchOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

void frmStretches::Form_Load() {
    EffectDialog::Form_Load();
    guarded([this] { Fill_Kind_List(); });
}

void frmStretches::Apply_Theme() { themeControls(); }

void frmStretches::Fill_Kind_List() { fillKindList(); }

// The slot of a stored source by the entry's place in the list: "Stored Animation #1" is entry 2.
std::optional<int> frmStretches::chosenSlot() const {
    if (!isStoredEntry(sourceList->currentText())) return std::nullopt;
    return sourceList->currentIndex() - 2;
}

}  // namespace lv
