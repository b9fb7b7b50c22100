#pragma once
// A connection to the running host application. Cheap to make: every form and every effect procedure
// makes its own, all reaching the one running host. Member names are the host's own.
#include "planes/ColorPlane.h"

#include <QString>
#include <cstdint>

class QObject;

namespace quorvelle {
class Quorvelle;
enum class Channel;
enum class WorkLoss;
}

namespace lv {

// Whether the host can hold a picture of W x H (highest indices). Every file reader asks this before its
// first host call, so a file the host cannot take is refused with the reader's own message.
bool hostAcceptsPictureSize(int32_t W, int32_t H);
// Whether the host can hold an animation of that many frames; asked likewise by readers whose file
// sets the frame count.
bool hostAcceptsFrameCount(int32_t frames);
// The largest W and H of a picture the host holds, the most frames and the bytes Quo_NewBuffer(W, H) makes.
int32_t hostLargestSide();
int32_t hostMostFrames();
uint64_t hostNewBufferBytes(int32_t W, int32_t H);

class HostObject {
public:
    HostObject();  // throws quorvelle::HostError when no host is running

    // Frames and structure
    QObject* Quo_SendFormObject(QObject* form, int32_t flag);
    int32_t Quo_GetTotalFrames();
    int32_t Quo_GetCurrentFrame();
    void Quo_GotoFrame(int32_t frame);
    void Quo_InsertFrame(int32_t frame);
    void Quo_CreateAnim(double count);
    void Quo_CreateAnimAdv(double count, int32_t mode);
    void Quo_NewBuffer(int32_t width, int32_t height);
    void Quo_ShowScrub(int32_t frame, int32_t count);

    // Planes
    int32_t Quo_BufferWidth();
    int32_t Quo_BufferHeight();
    ColorPlane Quo_GetRBuffer();
    ColorPlane Quo_GetGBuffer();
    ColorPlane Quo_GetBBuffer();
    void Quo_SetRbuffer(const ColorPlane& p);
    void Quo_SetGbuffer(const ColorPlane& p);
    void Quo_SetBbuffer(const ColorPlane& p);
    ColorPlane Quo_GetSwapRBuffer();
    ColorPlane Quo_GetSwapGBuffer();
    ColorPlane Quo_GetSwapBBuffer();
    void Quo_SetSwapRBuffer(const ColorPlane& p);
    void Quo_SetSwapGBuffer(const ColorPlane& p);
    void Quo_SetSwapBBuffer(const ColorPlane& p);
    ColorPlane Quo_GetRFrame(int32_t frame);
    ColorPlane Quo_GetGFrame(int32_t frame);
    ColorPlane Quo_GetBFrame(int32_t frame);
    void Quo_SetRFrame(const ColorPlane& p, int32_t frame);
    void Quo_SetGFrame(const ColorPlane& p, int32_t frame);
    void Quo_SetBFrame(const ColorPlane& p, int32_t frame);
    ColorPlane Quo_GetABuffer();
    void Quo_SetAbuffer(const ColorPlane& p);
    void Quo_AlphaOff();
    void Quo_AlphaOn();
    void Quo_InitMarquee();
    int32_t Quo_GetCurrentLayer();
    ColorPlane Quo_GetLayerR(int32_t layer);
    ColorPlane Quo_GetLayerG(int32_t layer);
    ColorPlane Quo_GetLayerB(int32_t layer);
    int32_t Quo_GetLayerOpacity();
    void Quo_SaveUndo();

    // Colours, folders, names
    int32_t Quo_getPrimaryColor();
    int32_t Quo_getSecondaryColor();
    QString Quo_GetTempDir();
    QString Quo_GetAppDir();
    QString Quo_WallpaperFilename();
    void Quo_RenameBuffer(const QString& name);
    void Quo_NewFilename(const QString& path);

    // Lock, pointer, progress, playback
    void Quo_Lock();
    void Quo_ChangePointer(int32_t pointer);
    void Quo_RestorePointer();
    void Quo_Unlock();
    void Quo_StopAnimation();
    void Quo_Refresh();
    void Quo_SetProgress(double percent);
    void quo_status(double percent);
    void quo_StatusClose();

    // Boxes and requesters
    void Quo_MessageBox(const QString& text);
    int32_t Quo_QuestionBox(const QString& text);
    // The bounds as the caller holds them, whole or not (H / 2 of an odd H); -1 when the box was cancelled.
    double Quo_ValueBox(const QString& prompt, double min, double max);
    QString Quo_RequestFile_open(const QString& title, const QString& name, const QString& filter);
    QString Quo_RequestFile_save(const QString& title, const QString& name, const QString& filter);

    // The three planes of a picture at once: the three gets or sets in R, G, B order. A set given planes
    // the caller is done with (an rvalue) hands them over instead of copying them; the host records the same
    // three calls either way. Handed to setBuffer, p comes back holding the planes the picture held, of its
    // size, for the caller to write again, or none where the frame still shared the animation's picture.
    RgbPlanes getBuffer();
    // The current picture as the host holds it, read without a copy; valid until the next call that changes
    // the host.
    const RgbPlanes& viewBuffer();
    // The alpha plane and the swap buffer as their gets read them, without a copy; valid until the next call that
    // changes the host.
    const ColorPlane& viewAlpha();
    const RgbPlanes& viewSwap();
    // The current picture handed over instead of copied, with the calls getBuffer records: spare, planes of the
    // picture's size, stands in for it until the caller hands the picture back, either written with
    // setBuffer(RgbPlanes&&), which returns spare, or unwritten with takeBuffer itself, which records nothing.
    // Meanwhile the host shows spare's bytes, so nothing may read the picture in between. A spare of another
    // size is refused with HostError and changes nothing.
    RgbPlanes takeBuffer(RgbPlanes&& spare);
    void setBuffer(const RgbPlanes& p);
    void setBuffer(RgbPlanes&& p);
    RgbPlanes getSwap();
    void setSwap(const RgbPlanes& p);
    void setSwap(RgbPlanes&& p);
    RgbPlanes getFrame(int32_t frame);
    void setFrame(const RgbPlanes& p, int32_t frame);
    void setFrame(RgbPlanes&& p, int32_t frame);

    // The host's picture is kept as it is now (an import, an export of the whole of it): ending the program
    // does not lose it.
    void workSaved();
    // Whether what the user started may replace the picture: with work not exported only when the user agrees
    // to lose it. Asked before the file requester, so that a Cancel leaves everything as it was.
    bool mayLoseWork(quorvelle::WorkLoss what);
    // A file read over the picture keeps what a new buffer replaces until a frame of its own is in
    // (quorvelle::Quorvelle::keepReplaced).
    void keepReplaced() noexcept;
    void restoreReplaced() noexcept;
    void dropReplaced() noexcept;

private:
    ColorPlane frameRead(quorvelle::Channel c, int32_t frame);
    void setMainPlane(quorvelle::Channel c, const ColorPlane& p);
    void setSwapPlane(quorvelle::Channel c, const ColorPlane& p);
    void setFramePlane(quorvelle::Channel c, const ColorPlane& p, int32_t frame);
    template <class Planes>
    void setWholeBuffer(Planes&& p);
    template <class Planes>
    void setWholeSwap(Planes&& p);
    template <class Planes>
    void setWholeFrame(Planes&& p, int32_t frame);

    quorvelle::Quorvelle& h_;
};

}  // namespace lv
