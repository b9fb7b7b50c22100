#pragma once
// The two procedures every filter hands its work to: Filter_Current_Frame, which filters a reduced copy of
// the current picture for the dialog's preview or the current picture itself, and Filter_Frame_Range, which
// filters every frame of the dialog's range. A filter is a description: its preview size, its kernel work
// on the preview, on the current picture and on a frame of a range, where the host's undo, the progress and
// the refreshes fall, whether the range comes from the lists' positions or their texts, and how a run ends.
// The procedures read the dialog's range and options from a RunSnapshot, never from the live controls; a filter
// with settings of its own makes its description from them, its kernels holding what they read.
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/Call.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

namespace lv {

class PictureBox;

// The planes a filter's kernel work receives, filtered in place: the reduced copy, the current picture or a
// frame of the range, with their highest indices, the host (for progress: a range hands its frames over, so the
// work never reads the host's picture, whose unfiltered bytes are the planes' own until the work writes them) and
// the dialog's settings.
struct FilterWork {
    HostObject& host;
    RgbPlanes& planes;
    int32_t W, H;
    const RunSnapshot& settings;
};
using FilterKernel = std::function<void(FilterWork&)>;

// When the filter asks the host for its own undo copy (Quo_SaveUndo).
enum class HostUndo {
    BeforePicture,  // before the current picture is filtered; never for a preview or a range
    EveryCall,      // first thing in every Filter_Current_Frame (preview too), once before a range
    None,
};

// Where the range's first and last frame come from: the lists' selected positions or the numbers in their
// selected items (the same numbers while the lists hold "0" to the last frame).
enum class RangeBy { Positions, Texts };

// When a frame of a range reports its share of the range, 100 (f - first) / (last - first): before its work,
// after its write, or never. BeforeFrameQuotientFirst: before its work, the quotient taken before the
// product, as a filter that divides first computes it (the last bit may differ). AfterFrameClearedBeforeWrite:
// after its write, with the progress set to 0 between its work and its write. A one-frame range reports no
// share (it is still cleared).
enum class RangeShare { AfterFrame, AfterFrameClearedBeforeWrite, BeforeFrame, BeforeFrameQuotientFirst, None };

// Host calls that end a run, in the description's order.
enum class EndCall {
    ProgressZero,    // Quo_SetProgress(0)
    Refresh,         // Quo_Refresh
    ScrubAtCurrent,  // Quo_ShowScrub(the frame current when the range began, Quo_GetTotalFrames - 1)
    GotoFirst,       // Quo_GotoFrame(first)
    GotoCurrent,     // Quo_GotoFrame(the frame current when the range began)
};

struct FilterDescription {
    int32_t previewSize = 120;  // the preview planes' highest index in both directions
    FilterKernel preview = {};     // on the reduced copy
    FilterKernel picture = {};     // on the current picture
    FilterKernel rangeFrame = {};  // on a frame of a range (empty: as the current picture)

    HostUndo hostUndo = HostUndo::BeforePicture;
    bool useAlpha = true;               // "Use Alpha?" blends a full-size result into the unfiltered picture
    bool previewClearsProgress = false; // Quo_SetProgress(0) after the preview is shown
    bool pictureClearsProgress = true;  // Quo_SetProgress(0) before the current picture is written
    std::vector<EndCall> pictureEnd = {EndCall::ProgressZero};

    RangeBy range = RangeBy::Positions;
    // Each frame of a range: its share, the host refreshed after its write.
    RangeShare share = RangeShare::AfterFrame;
    bool refreshAfterFrame = false;
    std::vector<EndCall> rangeEnd = {EndCall::ScrubAtCurrent, EndCall::ProgressZero};

    // "Apply" of the filters whose dialog keeps its own procedures: the host refreshed, the current picture
    // or the range filtered (with no animation, the offer in place of the range), then the preview rebuilt from
    // the picture as it now stands.
    bool applyRebuildsPreview = false;
};

// Where a preview is shown: drawn through the hidden box into the image.
struct PreviewTarget {
    PictureBox& box;
    QLabel& image;
};

// A call of Filter_Current_Frame: the dialog's settings and its Preview flag; a preview needs the target.
struct FilterCall {
    RunSnapshot settings;
    bool preview = false;
    const PreviewTarget* target = nullptr;
};

void Filter_Current_Frame(const FilterDescription& filter, const FilterCall& call);
void Filter_Frame_Range(const FilterDescription& filter, const RunSnapshot& settings);

}  // namespace lv
