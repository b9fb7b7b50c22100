#include "transitions/circles/Circles.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "transitions/circles/CircleMask.h"
#include "transitions/shapes/ShapeLevels.h"
#include "transitions/shapes/Shapes.h"
#include "transitions/shapes/StoredShapes.h"

#include <algorithm>

namespace lv {

namespace {

using enum Direction;
using shapes::CopyAt;
using shapes::Mixed;
using shapes::StoredLevel;
using shapes::StoredRow;

// A plain run: the mask is built before the source, with no lock, pointer or progress, and the run ends by
// redrawing the host. The swap is copied whatever the text and "Primary Color" painted into the copy; where
// the mix writes into the source (OpenFrom, CloseTo) every frame starts from the swap fetched again and
// painted again, whatever the text. Where it only reads the source, painting the colour again would give the
// same planes. A filter source is a second read of the frame. Every frame of the range is mixed at
// t = nearest((end - i) / d x 255): the cells whose mask value is at least the level (t opening, 255 - t
// closing) take in's pixel, the threshold and the mix in one pass.
template <bool Open, bool IntoFrame>
void plainCircle(const PlainCall& call) {
    ColorPlane mask;
    PlainFrameDescription d;
    d.lock = LockPoint::BeforeSource;
    d.bracket = kNoBracket;
    d.bracket.refreshAtEnd = true;
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::SecondRead;
    d.renew = IntoFrame ? Renewal::None : Renewal::Remade;
    d.read = FrameRead::Take;
    d.beforeLock = [&](HostObject& host, const PlainStart&) {
        mask = Build_Circle_Mask(call.snapshot.surface, host, CircleRadius::Sum);
        return true;
    };
    runPlainTransition(d, call, [&](PlainStep& s) {
        RgbPlanes& out = IntoFrame ? s.frame : *s.source;
        const RgbPlanes& in = IntoFrame ? *s.source : s.frame;
        const int32_t t = shapes::level(shapes::Variant::CloseTo, s.i, s.first, s.last);
        kern::LumvaneTakeAtLeast(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(),
                                 mask.data(), Open ? t : 255 - t, s.W, s.H);
        return IntoFrame ? Written::Frame : Written::Source;
    });
}

// The stored runs mix through the mask itself: into the frame (reading the stored frame) or into the stored
// frame, the level, the steps mixed, the whole copy.
constexpr StoredRow kOpenTo{false, StoredLevel::Falling, Mixed::AfterFirst, CopyAt::First};
constexpr StoredRow kCloseTo{true, StoredLevel::Rising, Mixed::BeforeLast, CopyAt::Last};
constexpr StoredRow kOpenFrom{true, StoredLevel::Falling, Mixed::AfterFirst, CopyAt::First};
constexpr StoredRow kCloseFrom{false, StoredLevel::Rising, Mixed::BeforeLast, CopyAt::Last};

template <Direction D, StoredRow Row, CircleRadius Radius>
void storedCircle(const StoredCall& call) {
    shapes::runStoredShape(Row, D, call, [](HostObject& host, const StoredCall& c) {
        return Build_Circle_Mask(c.snapshot.surface, host, Radius);
    });
}

}  // namespace

constinit const PlainProcedure CirclesOpenTo = plainCircle<true, true>;
constinit const PlainProcedure CirclesOpenFrom = plainCircle<true, false>;
constinit const PlainProcedure CirclesCloseTo = plainCircle<false, false>;
constinit const PlainProcedure CirclesCloseFrom = plainCircle<false, true>;
constinit const StoredProcedure CirclesOpenToStored = storedCircle<To, kOpenTo, CircleRadius::Sum>;
constinit const StoredProcedure CirclesCloseToStored = storedCircle<To, kCloseTo, CircleRadius::Sum>;
constinit const StoredProcedure CirclesOpenFromStored = storedCircle<From, kOpenFrom, CircleRadius::Root>;
constinit const StoredProcedure CirclesCloseFromStored = storedCircle<From, kCloseFrom, CircleRadius::Root>;

DialogDescription frmCircles::description() {
    DialogDescription d = shapeDialog({"frmCircles", "Lumvane - Circle Transition", "cboCircleOptions",
                                       {"Circle Open", "Circle Close"}, 960, 1080, 1740, 1320, 1215},
                                      {
                                          {"CirclesOpenTo", To, 0, CirclesOpenTo},
                                          {"CirclesOpenToStored", To, 0, CirclesOpenToStored},
                                          {"CirclesOpenFrom", From, 0, CirclesOpenFrom},
                                          {"CirclesOpenFromStored", From, 0, CirclesOpenFromStored},
                                          {"CirclesCloseTo", To, 1, CirclesCloseTo},
                                          {"CirclesCloseToStored", To, 1, CirclesCloseToStored},
                                          {"CirclesCloseFrom", From, 1, CirclesCloseFrom},
                                          {"CirclesCloseFromStored", From, 1, CirclesCloseFromStored},
                                      });
    d.opens = Opening::CentredOnScreen;
    d.drawingSurface = true;
    // The box stands in the focus order before the kind list, which comes one place later than in the other
    // shape dialogs.
    std::ranges::find(d.layout, QStringLiteral("cboTransitions"), &ControlPlace::name)->tab = 14;
    d.layout.push_back({"PreviewBox", "", 1680, 2160, 375, 375, 12});
    return d;
}

frmCircles::frmCircles() : EffectDialog(description()), cboCircleOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
