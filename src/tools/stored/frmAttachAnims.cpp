/*
 * Joins each frame of the host's animation with the same-numbered stored frame into one larger
 * picture. The dialog adds four side options to the shared stored-tool layout. checks refuses a
 * run, with one message, unless the frame counts and the shared side match and the joined size is
 * accepted. run passes the chosen side to attach, which uses attachLayout for the sizes and
 * offsets and paste for the copying. The host's animation is replaced only after every joined
 * frame is held in memory.
 */
#include "tools/stored/frmAttachAnims.h"

#include "core/StoredAnimation.h"

#include <algorithm>
#include <cstring>

namespace lv {

namespace {

// This is the lower edge of the shared layout; the client area is 495 taller, 3855.
constexpr int kBottom = 3360;

const QString kSameFrameCount =
    QStringLiteral("Stored Animation must have same frame count as current animation in memory!");
const QString kSameHeight =
    QStringLiteral("Stored Animation must have same height\nas animation in memory\nfor Left / Right attachments!");
const QString kSameWidth =
    QStringLiteral("Stored Animation must have same width\nas animation in memory\nfor Top / Bottom attachments!");
const QString kTooLarge =
    QStringLiteral("The attached animation would be too large!\n(Width and height can be 32766 at most.)");

FrameDescription attachFrame() {
    std::vector<ControlPlace> places = storedToolPlaces("", kBottom);
    places.push_back({"optAttachAnim(0)", "Attach Stored to the Left Side of Animation", 3600, 720, 3480, 375, 1});
    places.push_back({"optAttachAnim(1)", "Attach Stored to the Right Side of Animation", 3600, 1140, 3480, 375, 2});
    places.push_back({"optAttachAnim(2)", "Attach Stored to the Top of Animation", 3600, 1560, 3480, 375, 3});
    places.push_back({"optAttachAnim(3)", "Attach Stored to the Bottom of Animation", 3600, 1980, 3480, 375, 4});
    using S = ApplyStep;
    // The options' order is the side number that optionIndex and snap.option carry: 0 left, 1
    // right, 2 top, 3 bottom.
    return storedToolFrame({.formName = "frmAttachAnims",
                            .caption = "Lumvane - Attach Animation To Stored Animation",
                            .clientHeight = kBottom + 495,
                            .layout = std::move(places),
                            .optionsName = "optAttachAnim",
                            .options = {"Attach Stored to the Left Side of Animation",
                                        "Attach Stored to the Right Side of Animation",
                                        "Attach Stored to the Top of Animation",
                                        "Attach Stored to the Bottom of Animation"},
                            // The run in a window that takes no input.
                            .apply = replaced(storedToolApply(), S::Run, {S::Disable, S::Run, S::Enable})});
}

// Copies a whole picture into a larger one with its top left at (x, y), row by row.
void paste(RgbPlanes& into, const RgbPlanes& from, int32_t x, int32_t y) {
    // W() and H() are highest indices, hence the + 1, and the min keeps rows and columns inside
    // the target. Example: a stored W() of 9 pasted at x 9 into a joined W() of 18 copies min(9,
    // 9) + 1 = 10 columns, 9 .. 18. The count is handed to memcpy as bytes.
    const int32_t rows = std::min(from.H(), into.H() - y) + 1;
    const size_t bytes = static_cast<size_t>(std::min(from.W(), into.W() - x) + 1);
    for (int c = 0; c < 3; ++c)
        for (int32_t r = 0; r < rows; ++r)
            std::memcpy(&into[c].at(x, y + r), from[c].data() + static_cast<size_t>(r) * from[c].stride(), bytes);
}

}  // namespace

// Example, side 0 with W = 9, H = 5, Ws = 9: the joined picture is 18 x 5, with the stored frame
// at (0, 0) and the current one at (9, 0), so column 9 comes from the current frame. Any side
// above 2 is taken as the bottom.
AttachLayout attachLayout(int side, int32_t W, int32_t H, int32_t Ws, int32_t Hs) {
    switch (side) {
        case 0:
            return {W + Ws, H, 0, 0, Ws, 0};
        case 1:
            return {W + Ws, H, W, 0, 0, 0};
        case 2:
            return {W, H + Hs, 0, 0, 0, Hs};
        default:
            return {W, H + Hs, 0, H, 0, 0};
    }
}

// optAttachAnim refers to the base dialog's option buttons, so its indices are the side numbers.
frmAttachAnims::frmAttachAnims() : StoredToolDialog(attachFrame()), optAttachAnim(options) {
    placeControls();
    Form_Load();
}

void frmAttachAnims::Form_Load() {
    guarded([this] {
        loadSlots();
        optAttachAnim[0]->setChecked(true);
        Apply_Theme();
        Label1->setText(QStringLiteral(
            "Attach Current Animation to a Stored Animation\n (Must have same shared dimensions and frame count)"));
    });
}

// Each activation resets the choice to the left side.
void frmAttachAnims::activated() { optAttachAnim[0]->setChecked(true); }

// Only the first failing test is reported, in this order: frame count, then the shared side
// (heights for sides 0 and 1, widths for 2 and 3), then the joined size.
bool frmAttachAnims::checks() {
    if (!hasFrames()) return false;
    const std::optional<SlotHeader> slot = readChosenSlot();
    if (!slot) return false;
    const int32_t H = host_.Quo_BufferHeight(), W = host_.Quo_BufferWidth();
    const int side = optionIndex();
    QString refusal;
    if (host_.Quo_GetTotalFrames() != slot->frames)
        refusal = kSameFrameCount;
    else if (side <= 1 && slot->height != H)
        refusal = kSameHeight;
    else if (side >= 2 && slot->width != W)
        refusal = kSameWidth;
    else if (const AttachLayout l = attachLayout(side, W, H, slot->width, slot->height); !hostAcceptsPictureSize(l.W, l.H))
        refusal = kTooLarge;
    if (refusal.isEmpty()) return true;
    host_.Quo_MessageBox(refusal);
    return false;
}

void frmAttachAnims::run(const RunSnapshot& snap) { attach(snap.option); }

// Every frame is read, joined and kept; only then is the host's animation replaced by the joined frames.
void frmAttachAnims::attach(int side) {
    const int32_t H = host_.Quo_BufferHeight(), W = host_.Quo_BufferWidth();
    std::vector<RgbPlanes> joined;
    int32_t n = 0;
    AttachLayout l;
    {
        // The slot is opened in its own scope, so its file is closed before the host's buffer is
        // remade.
        StoredAnimation slot(slotFilePath(SelectedSlot));
        n = slot.frames();
        cached_ = n;
        SlotWidth[SelectedSlot] = static_cast<int16_t>(slot.width());
        SlotHeight[SelectedSlot] = static_cast<int16_t>(slot.height());
        l = attachLayout(side, W, H, slot.width(), slot.height());
        joined.reserve(static_cast<size_t>(n));
        // readFrame yields stored frames in file order, so stored frame f meets host frame f only
        // because the loop runs 0 .. n - 1 once. Going to frame f first makes getBuffer return
        // that frame.
        for (int32_t f = 0; f < n; ++f) {
            host_.Quo_GotoFrame(f);
            const RgbPlanes stored = slot.readFrame();
            // The stored frame goes in first and the current one is pasted over it, so on the
            // shared column or row the current frame's pixels win.
            joined.emplace_back(l.W, l.H);
            paste(joined.back(), stored, l.storedX, l.storedY);
            paste(joined.back(), host_.getBuffer(), l.currentX, l.currentY);
        }
    }
    // The host is remade at the joined size with n frames, and each joined frame is moved in.
    host_.Quo_NewBuffer(l.W, l.H);
    host_.Quo_CreateAnimAdv(n, 2);
    for (int32_t f = 0; f < n; ++f) {
        host_.Quo_GotoFrame(f);
        host_.setBuffer(std::move(joined[static_cast<size_t>(f)]));
    }
    host_.Quo_GotoFrame(0);
    host_.Quo_Refresh();
}

}  // namespace lv
