/*
 * Carries the host's scripting calls to its model and window state. A call that changes something
 * is first recorded under its member name, with its arguments where it has them, then handed on; a
 * call that alters the picture then sends one change notice. Reads go to the model unrecorded, but
 * a frame read still marks that frame worked. The whole-picture setters give the model all three
 * planes in one call yet record the three per-plane names, so the record reads the same whichever
 * path a caller took. The free functions at the top pass the host model's size and frame limits on
 * to the guards.
 */
#include "host/HostObject.h"

#include "quorvelle/Quorvelle.h"
#include "quorvelle/RunHold.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lv {

using quorvelle::Channel;

namespace {
// Fifteen significant digits in 'g' form, so a double argument is recorded with more digits than
// QString::number's default six.
QString num(double v) { return QString::number(v, 'g', 15); }
// A percentage as the host shows it; a value that is no number (0/0 from a one-frame range) shows as 0.
int percent(double p) { return std::isfinite(p) ? static_cast<int>(std::nearbyint(std::clamp(p, -1e6, 1e6))) : 0; }
// The plane sets as they are recorded, R, G, B.
constexpr const char* kBufferSetNames[] = {"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
// Each array is indexed by the channel's integer value in the per-plane setters, so its order must
// match that of the channel values.
constexpr const char* kSwapSetNames[] = {"Quo_SetSwapRBuffer", "Quo_SetSwapGBuffer", "Quo_SetSwapBBuffer"};
// %1 is filled with the frame index before recording, so frame 4 of the red plane records as
// Quo_SetRFrame(4).
constexpr const char* kFrameSetNames[] = {"Quo_SetRFrame(%1)", "Quo_SetGFrame(%1)", "Quo_SetBFrame(%1)"};
}  // namespace

// Shortens every recording; the text is the member's name as the record shows it.
#define REC(text) h_.record(text)

bool hostAcceptsPictureSize(int32_t W, int32_t H) { return quorvelle::Model::acceptsSize(W, H); }
// A negative count is turned away here, before the model's own check sees it.
bool hostAcceptsFrameCount(int32_t frames) { return frames >= 0 && quorvelle::Model::acceptsFrames(frames); }
int32_t hostLargestSide() { return quorvelle::Model::kLargestSide; }
int32_t hostMostFrames() { return quorvelle::Model::kMostFrames; }
uint64_t hostNewBufferBytes(int32_t W, int32_t H) { return quorvelle::Model::newBufferBytes(W, H); }

HostObject::HostObject() : h_(quorvelle::Quorvelle::running()) {}

// The flag goes only into the record; the form is registered and the same pointer is handed back.
QObject* HostObject::Quo_SendFormObject(QObject* form, int32_t flag) {
    REC(QStringLiteral("Quo_SendFormObject(%1)").arg(flag));
    h_.registerForm(form);
    return form;
}
int32_t HostObject::Quo_GetTotalFrames() { return h_.model().totalFrames(); }
int32_t HostObject::Quo_GetCurrentFrame() { return h_.model().currentFrame(); }
// After the move the frame is marked worked, then one change notice follows.
void HostObject::Quo_GotoFrame(int32_t frame) {
    REC(QStringLiteral("Quo_GotoFrame(%1)").arg(frame));
    h_.model().gotoFrame(frame);
    h_.frameWorked(frame);
    h_.changed();
}
void HostObject::Quo_InsertFrame(int32_t frame) {
    REC(QStringLiteral("Quo_InsertFrame(%1)").arg(frame));
    h_.model().insertFrame(frame);
    // Marks frame + 1, not the frame given: inserting at 3 marks 4 as worked.
    h_.frameWorked(frame + 1);
    h_.changed();
}
void HostObject::Quo_CreateAnim(double count) {
    REC("Quo_CreateAnim(" + num(count) + ")");
    h_.model().createAnim(count);
    h_.changed();
}
void HostObject::Quo_CreateAnimAdv(double count, int32_t mode) {
    REC(QStringLiteral("Quo_CreateAnimAdv(%1, %2)").arg(num(count)).arg(mode));
    h_.model().createAnimAdv(count, mode);
    h_.changed();
}
void HostObject::Quo_NewBuffer(int32_t width, int32_t height) {
    REC(QStringLiteral("Quo_NewBuffer(%1, %2)").arg(width).arg(height));
    h_.model().newBuffer(width, height);
    h_.changed();
}
// Recorded and shown only; the model is left as it is and no change notice is sent.
void HostObject::Quo_ShowScrub(int32_t frame, int32_t count) {
    REC(QStringLiteral("Quo_ShowScrub(%1, %2)").arg(frame).arg(count));
    h_.showScrub(frame, count);
}

int32_t HostObject::Quo_BufferWidth() { return h_.model().width(); }
int32_t HostObject::Quo_BufferHeight() { return h_.model().height(); }
ColorPlane HostObject::Quo_GetRBuffer() { return h_.model().buffer(Channel::R); }
ColorPlane HostObject::Quo_GetGBuffer() { return h_.model().buffer(Channel::G); }
ColorPlane HostObject::Quo_GetBBuffer() { return h_.model().buffer(Channel::B); }
void HostObject::Quo_SetRbuffer(const ColorPlane& p) { setMainPlane(Channel::R, p); }
void HostObject::Quo_SetGbuffer(const ColorPlane& p) { setMainPlane(Channel::G, p); }
void HostObject::Quo_SetBbuffer(const ColorPlane& p) { setMainPlane(Channel::B, p); }
ColorPlane HostObject::Quo_GetSwapRBuffer() { return h_.model().swap(Channel::R); }
ColorPlane HostObject::Quo_GetSwapGBuffer() { return h_.model().swap(Channel::G); }
ColorPlane HostObject::Quo_GetSwapBBuffer() { return h_.model().swap(Channel::B); }
void HostObject::Quo_SetSwapRBuffer(const ColorPlane& p) { setSwapPlane(Channel::R, p); }
void HostObject::Quo_SetSwapGBuffer(const ColorPlane& p) { setSwapPlane(Channel::G, p); }
void HostObject::Quo_SetSwapBBuffer(const ColorPlane& p) { setSwapPlane(Channel::B, p); }
ColorPlane HostObject::Quo_GetRFrame(int32_t f) { return frameRead(Channel::R, f); }
ColorPlane HostObject::Quo_GetGFrame(int32_t f) { return frameRead(Channel::G, f); }
ColorPlane HostObject::Quo_GetBFrame(int32_t f) { return frameRead(Channel::B, f); }
void HostObject::Quo_SetRFrame(const ColorPlane& p, int32_t f) { setFramePlane(Channel::R, p, f); }
void HostObject::Quo_SetGFrame(const ColorPlane& p, int32_t f) { setFramePlane(Channel::G, p, f); }
void HostObject::Quo_SetBFrame(const ColorPlane& p, int32_t f) { setFramePlane(Channel::B, p, f); }
ColorPlane HostObject::Quo_GetABuffer() { return h_.model().alpha(); }
void HostObject::Quo_SetAbuffer(const ColorPlane& p) {
    REC("Quo_SetAbuffer");
    // Only setting the alpha plane sends a change notice; AlphaOn and AlphaOff below change
    // whether it is shown and leave the plane as it is.
    h_.model().setAlpha(p);
    h_.changed();
}
void HostObject::Quo_AlphaOff() { REC("Quo_AlphaOff"); h_.setAlphaShown(false); }
void HostObject::Quo_AlphaOn() { REC("Quo_AlphaOn"); h_.setAlphaShown(true); }
void HostObject::Quo_InitMarquee() { REC("Quo_InitMarquee"); h_.refresh(); }
// Fixed at 0, matching the layer getters below, which ignore the index they get.
int32_t HostObject::Quo_GetCurrentLayer() { return 0; }
// The stand-in has one layer, index 0, whose planes are the main buffer.
ColorPlane HostObject::Quo_GetLayerR(int32_t) { return h_.model().buffer(Channel::R); }
ColorPlane HostObject::Quo_GetLayerG(int32_t) { return h_.model().buffer(Channel::G); }
ColorPlane HostObject::Quo_GetLayerB(int32_t) { return h_.model().buffer(Channel::B); }
// The single layer is always fully opaque.
int32_t HostObject::Quo_GetLayerOpacity() { return 255; }
void HostObject::Quo_SaveUndo() { REC("Quo_SaveUndo"); h_.saveUndo(); }

int32_t HostObject::Quo_getPrimaryColor() { return h_.primaryColor(); }
int32_t HostObject::Quo_getSecondaryColor() { return h_.secondaryColor(); }
QString HostObject::Quo_GetTempDir() { return h_.tempDir(); }
QString HostObject::Quo_GetAppDir() { return h_.appDir(); }
QString HostObject::Quo_WallpaperFilename() { return h_.wallpaper(); }
// Names and paths go into the record verbatim, joined to the member name.
void HostObject::Quo_RenameBuffer(const QString& name) {
    REC("Quo_RenameBuffer(" + name + ")");
    h_.setPictureName(name);
}
void HostObject::Quo_NewFilename(const QString& path) {
    REC("Quo_NewFilename(" + path + ")");
    h_.setFileName(path);
}

void HostObject::Quo_Lock() { REC("Quo_Lock"); h_.setLocked(true); }
void HostObject::Quo_ChangePointer(int32_t pointer) {
    REC(QStringLiteral("Quo_ChangePointer(%1)").arg(pointer));
    // Only pointer 11 turns on the busy pointer. Any other value is recorded and otherwise
    // ignored, and RestorePointer turns the busy pointer off whatever was set.
    if (pointer == 11) h_.setBusyPointer(true);
}
void HostObject::Quo_RestorePointer() { REC("Quo_RestorePointer"); h_.setBusyPointer(false); }
void HostObject::Quo_Unlock() { REC("Quo_Unlock"); h_.setLocked(false); }
void HostObject::Quo_StopAnimation() { REC("Quo_StopAnimation"); h_.view().stopPlayback(); }
void HostObject::Quo_Refresh() { REC("Quo_Refresh"); h_.refresh(); }
void HostObject::Quo_SetProgress(double p) {
    // The raw value is recorded, but percent(p) is shown: 37.6 records as 37.6 and shows as 38,
    // and 2e9 shows as 1000000.
    REC("Quo_SetProgress(" + num(p) + ")");
    h_.setProgress(percent(p));
}
void HostObject::quo_status(double p) {
    REC("quo_status(" + num(p) + ")");
    // The status takes the same rounding as the progress.
    h_.setStatus(percent(p));
}
void HostObject::quo_StatusClose() { REC("quo_StatusClose"); h_.closeStatus(); }

void HostObject::Quo_MessageBox(const QString& text) {
    REC("Quo_MessageBox(" + text + ")");
    h_.ui().messageBox(text);
}
int32_t HostObject::Quo_QuestionBox(const QString& text) {
    REC("Quo_QuestionBox(" + text + ")");
    // Only the prompt is recorded, never the answer; the value box's range is not recorded either.
    return h_.ui().questionBox(text);
}
double HostObject::Quo_ValueBox(const QString& prompt, double min, double max) {
    REC("Quo_ValueBox(" + prompt + ")");
    return h_.ui().valueBox(prompt, min, max);
}
QString HostObject::Quo_RequestFile_open(const QString& title, const QString& name, const QString& filter) {
    REC("Quo_RequestFile_open(" + title + ")");
    const QString path = h_.ui().requestFileOpen(title, name, filter);
    // A cancelled dialog gives an empty path, and then nothing is noted as chosen. The save dialog
    // below notes no path at all.
    if (!path.isEmpty()) h_.chosenToOpen(path);
    return path;
}
QString HostObject::Quo_RequestFile_save(const QString& title, const QString& name, const QString& filter) {
    REC("Quo_RequestFile_save(" + title + ")");
    return h_.ui().requestFileSave(title, name, filter);
}

void HostObject::workSaved() { h_.workSaved(); }
bool HostObject::mayLoseWork(quorvelle::WorkLoss what) { return h_.mayLoseWork(what); }
// These three are declared noexcept, so an exception thrown from the host's calls inside them ends
// the program.
void HostObject::keepReplaced() noexcept { h_.keepReplaced(); }
void HostObject::restoreReplaced() noexcept { h_.restoreReplaced(); }
void HostObject::dropReplaced() noexcept { h_.dropReplaced(); }

ColorPlane HostObject::frameRead(Channel c, int32_t f) {
    // A frame read counts as work on that frame, though it changes nothing and is not recorded.
    ColorPlane p = h_.model().frame(c, f);
    h_.frameWorked(f);
    return p;
}

RgbPlanes HostObject::getBuffer() {
    RgbPlanes p;
    // One read for each channel, each through its public getter.
    p.R = Quo_GetRBuffer();
    p.G = Quo_GetGBuffer();
    p.B = Quo_GetBBuffer();
    return p;
}
const RgbPlanes& HostObject::viewBuffer() { return h_.model().current(); }
const ColorPlane& HostObject::viewAlpha() { return h_.model().alpha(); }
const RgbPlanes& HostObject::viewSwap() { return h_.model().swapRef(); }
// The caller's planes are moved in, and the current ones come back in their place.
RgbPlanes HostObject::takeBuffer(RgbPlanes&& spare) { return h_.model().exchangeCurrent(std::move(spare)); }
// The three planes go to the model in one set, recorded as the three sets: whole or none, and a frame that still
// shares the animation's picture takes them without a copy of that picture first (p, handed over, then comes back
// without planes).
template <class Planes>
void HostObject::setWholeBuffer(Planes&& p) {
    // The names are recorded before the model call, so they stand in the record even when
    // setCurrent throws.
    for (const char* name : kBufferSetNames) REC(name);
    // Forwarding keeps an rvalue a move and an lvalue a copy, so each overload below reaches the
    // model as it came.
    h_.model().setCurrent(std::forward<Planes>(p));
    h_.changed();
}
void HostObject::setBuffer(const RgbPlanes& p) { setWholeBuffer(p); }
void HostObject::setBuffer(RgbPlanes&& p) { setWholeBuffer(std::move(p)); }
RgbPlanes HostObject::getSwap() {
    RgbPlanes p;
    p.R = Quo_GetSwapRBuffer();
    p.G = Quo_GetSwapGBuffer();
    p.B = Quo_GetSwapBBuffer();
    return p;
}
// The swap picture likewise, in one set recorded as the three.
template <class Planes>
void HostObject::setWholeSwap(Planes&& p) {
    for (const char* name : kSwapSetNames) REC(name);
    // Unlike the main picture, the swap picture sends no change notice and marks no frame.
    h_.model().setSwapPicture(std::forward<Planes>(p));
}
void HostObject::setSwap(const RgbPlanes& p) { setWholeSwap(p); }
void HostObject::setSwap(RgbPlanes&& p) { setWholeSwap(std::move(p)); }
RgbPlanes HostObject::getFrame(int32_t f) {
    RgbPlanes p;
    p.R = Quo_GetRFrame(f);
    p.G = Quo_GetGFrame(f);
    p.B = Quo_GetBFrame(f);
    // A run that reads the frames one after another (a save) lets the windows paint as one that writes them.
    quorvelle::RunHold::paintWindows();
    return p;
}
// A whole frame goes to the model in one set (a frame that still shares the animation's picture is not made
// its own first), recorded as the three plane sets.
template <class Planes>
void HostObject::setWholeFrame(Planes&& p, int32_t f) {
    // Frame 4 records Quo_SetRFrame(4), Quo_SetGFrame(4) and Quo_SetBFrame(4), in that order.
    for (const char* name : kFrameSetNames) REC(QString::fromLatin1(name).arg(f));
    h_.model().setFrame(std::forward<Planes>(p), f);
    // The frame is marked worked after the set, as a single plane set marks it.
    h_.frameWorked(f);
    h_.changed();
}
void HostObject::setFrame(const RgbPlanes& p, int32_t f) { setWholeFrame(p, f); }
void HostObject::setFrame(RgbPlanes&& p, int32_t f) { setWholeFrame(std::move(p), f); }

// One plane set, copied in and recorded under the member's name.
void HostObject::setMainPlane(Channel c, const ColorPlane& p) {
    // The channel's integer value picks the name, so it must be 0, 1 or 2.
    REC(kBufferSetNames[static_cast<int>(c)]);
    h_.model().setBuffer(c, p);
    h_.changed();
}
void HostObject::setSwapPlane(Channel c, const ColorPlane& p) {
    REC(kSwapSetNames[static_cast<int>(c)]);
    // As with the whole swap set, no change notice follows.
    h_.model().setSwap(c, p);
}
void HostObject::setFramePlane(Channel c, const ColorPlane& p, int32_t f) {
    REC(QString::fromLatin1(kFrameSetNames[static_cast<int>(c)]).arg(f));
    h_.model().setFrame(c, p, f);
    h_.frameWorked(f);
    h_.changed();
}

}  // namespace lv
