#pragma once
// The eight slide kinds as the slide dialogs list them, what a kind and a direction make of the two
// pictures (which one moves, toward which side, how far on each frame), and the slide dialog itself, which
// the slides and the alpha slides show.
#include "dialog/DialogDescription.h"
#include "run/Call.h"
#include "transitions/common/Overlay.h"

#include <QStringList>
#include <cstdint>

namespace lv::slides {

enum class Motion { In, Out };

struct SlideKind {
    const char* entry;  // in the kind list
    Motion motion;
    overlay::Axis axis;  // the travel: the whole width or the whole height
    int32_t code;        // the overlay's side: 1 left, 2 right, 3 top, 4 bottom
};

// In the kind list's order.
inline constexpr SlideKind kKinds[] = {
    {"Slide In From Left", Motion::In, overlay::Axis::Width, 1},
    {"Slide Out To Left", Motion::Out, overlay::Axis::Width, 1},
    {"Slide In From Right", Motion::In, overlay::Axis::Width, 2},
    {"Slide Out To Right", Motion::Out, overlay::Axis::Width, 2},
    {"Slide In From Top", Motion::In, overlay::Axis::Height, 3},
    {"Slide Out To Top", Motion::Out, overlay::Axis::Height, 3},
    {"Slide In From Bottom", Motion::In, overlay::Axis::Height, 4},
    {"Slide Out To Bottom", Motion::Out, overlay::Axis::Height, 4},
};

// The slide dialog of a family: the short source list and the eight kinds; "Apply" tests the empty lists
// before the range and leaves the lists as the offer made them.
DialogDescription slideDialog(FamilyForm form);

// The picture that lies beneath: frame i when the source comes in over it (a slide-in To) or goes out
// uncovering it (a slide-out From); the source when frame i itself moves.
constexpr overlay::Picture beneath(Motion m, Direction d) {
    return (m == Motion::In) == (d == Direction::To) ? overlay::Picture::Frame : overlay::Picture::Source;
}

// A slide-in's offset falls from the whole size to 0, a slide-out's rises from 0.
constexpr overlay::Travel travel(Motion m) {
    return m == Motion::In ? overlay::Travel::Falling : overlay::Travel::Rising;
}

}  // namespace lv::slides
