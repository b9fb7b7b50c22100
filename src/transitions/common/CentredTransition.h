#pragma once
// What the row, column, cross and box families share: a band or box centred on the picture divides the
// frame from the other picture (the source, or the stored frame) and moves one step a frame. An opening
// band widens from the centre (its step counts down, n = steps left), a closing one narrows towards it
// (n = steps done). When the picture being reached lies inside an opening band (Open To) or the picture
// being left inside a narrowing one (Close From), the frame takes the other picture's band; otherwise it
// keeps its band and takes the other picture everywhere else, which is what copying the frame's band into
// the other picture gives; the other picture is only read. A family states per procedure only the frames a
// plain run visits and when a frame is mixed: each procedure is a row of its table.
#include "dialog/DialogDescription.h"
#include "run/Call.h"
#include "run/PlainTransition.h"
#include "transitions/common/CentredBox.h"

#include <QStringList>

namespace lv::centred {

enum class Motion { Open, Close };
using enum Motion;

// When a frame is mixed: at every step, past the first (a From run's source frame), or before the last.
enum class Mix { Always, PastFirst, BeforeLast };
using enum Mix;

// A plain run visits frames first + visitFrom .. last + visitTo; renew says how "Swap" and "Primary
// Color" start each frame, and rereadsColour that "Primary Color" takes the host's colour read again each frame.
struct PlainWalk {
    int32_t visitFrom = 0, visitTo = 0;
    Mix mix = Mix::Always;
    Renewal renew = Renewal::None;
    bool rereadsColour = false;
};

// A plain source: the range from the dialog's lists, the ten texts alone (another is refused before the
// lock), the source made before the lock, progress on the absolute frame number; the inset rounded.
void runPlain(Shape shape, Motion motion, Direction d, PlainWalk walk, const PlainCall& call);
// A stored source: the picture's size read again after the lock, no progress; each edge rounded.
void runStored(Shape shape, Motion motion, Direction d, Mix mix, const StoredCall& call);

template <Shape S, Motion M, Direction D, PlainWalk W>
void plainRun(const PlainCall& call) {
    runPlain(S, M, D, W, call);
}
template <Shape S, Motion M, Direction D, Mix X>
void storedRun(const StoredCall& call) {
    runStored(S, M, D, X, call);
}

// The dialog of the three families but for its names, its height and its procedures: the full source list,
// the kind list "Transition Type" and the shared places. The rows and columns test the range before the
// lists, say "Slot Empty." with a full stop, leave the source mode as the offer filled it, and "Undo" only
// restores; the crosses and boxes test the lists first, say "Slot Empty", renew the source mode after the
// offer and end "Undo" on frame 0.
enum class Frame { RangeFirst, ListsFirst };
struct DialogNames {
    const char* form;
    const char* caption;
    int height;
    const char* sourceList;
    QStringList kinds;
    Frame frame;
    std::vector<ProcedureRow> dispatch = {};
};
DialogDescription dialog(DialogNames names);

}  // namespace lv::centred
