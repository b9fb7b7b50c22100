#pragma once
// The stand-in host's picture: the main buffer, its frames, one alpha plane and the swap buffer.
// Plain C++ so every effect can be tested headless against the real model. With frames, the main buffer
// is the current frame's own storage. Gets return copies, sets copy in (or, given planes their caller is done
// with, take them over); a plane of the wrong size or a frame out of range is refused with HostError and
// changes nothing. The frames an animation is made with share the picture they copy until each is written
// (most are written whole right after), so making one copies nothing; the last of them to be written takes the
// picture over instead of a copy. A frame that cannot have its own copy keeps sharing it.
#include "planes/ColorPlane.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvelle {

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Channel { R = 0, G = 1, B = 2 };

class Model {
public:
    explicit Model(int32_t W = 320, int32_t H = 240);  // a blank white 320 x 240 picture

    int32_t width() const { return W_; }    // highest x index
    int32_t height() const { return H_; }   // highest y index
    int32_t totalFrames() const { return static_cast<int32_t>(frames_.size()); }
    int32_t currentFrame() const { return current_; }

    void gotoFrame(int32_t frame);             // a frame that does not exist changes nothing
    void insertFrame(int32_t after);           // a copy of the current frame goes directly after `after`
    void createAnim(double count);             // the picture becomes count copies of itself
    void createAnimAdv(double count, int32_t mode);
    void newBuffer(int32_t W, int32_t H);      // blank white picture, no frames, alpha cleared, swap fitted

    // Whether a picture of W x H (highest indices) can be held; newBuffer refuses every other size.
    static constexpr int32_t kLargestSide = 32766;
    static bool acceptsSize(int32_t W, int32_t H) { return W >= 0 && H >= 0 && W <= kLargestSide && H <= kLargestSide; }
    // Whether an animation of n frames can be held; createAnim and createAnimAdv refuse more.
    static constexpr int32_t kMostFrames = 100000;
    static bool acceptsFrames(double n) { return n <= kMostFrames; }

    lv::ColorPlane buffer(Channel c) const;
    void setBuffer(Channel c, const lv::ColorPlane& p);
    lv::ColorPlane frame(Channel c, int32_t frame) const;
    void setFrame(Channel c, const lv::ColorPlane& p, int32_t frame);
    void setFrame(Channel c, lv::ColorPlane&& p, int32_t frame);
    void setFrame(const lv::RgbPlanes& p, int32_t frame);  // all three planes at once
    void setFrame(lv::RgbPlanes&& p, int32_t frame);
    lv::ColorPlane swap(Channel c) const;
    const lv::RgbPlanes& swapRef() const { return swap_; }
    void setSwap(Channel c, const lv::ColorPlane& p);
    const lv::ColorPlane& alpha() const { return alpha_; }
    void setAlpha(const lv::ColorPlane& p);

    // The whole picture at once, for the window and the host's own undo.
    const lv::RgbPlanes& current() const;
    void setCurrent(const lv::RgbPlanes& p);
    // The whole picture handed over: p takes the planes the picture held, to be written again, or none where the
    // current frame still shared the animation's picture (nothing is copied for a picture about to be replaced).
    void setCurrent(lv::RgbPlanes&& p);
    const lv::RgbPlanes& frameRef(int32_t frame) const;
    // The current picture's planes traded for p's, which must have the picture's size: no byte is copied.
    lv::RgbPlanes exchangeCurrent(lv::RgbPlanes&& p);

    // The window's swap commands: a whole new swap picture, and the current picture and the swap traded.
    void setSwapPicture(const lv::RgbPlanes& p);
    void setSwapPicture(lv::RgbPlanes&& p);  // while a picture is kept aside, the swap picture it replaces is too
    void exchangeSwap();

    // Replaces the picture and its frames (the window's File > Open): frames may be empty for a single picture.
    // Like newBuffer, it changes nothing when it fails, for want of memory too.
    void load(lv::RgbPlanes picture, std::vector<lv::RgbPlanes> frames);

    // While a file is read over the picture: the first newBuffer or load after keepReplaced() moves what it
    // replaces aside instead of freeing it (nothing is copied, and at that moment both are held anyway), so that a
    // reading that fails before a frame of its own is in gives the picture, its frames, the current frame, the
    // swap buffer, the alpha plane and the count of changes back whole. dropReplaced() frees it and ends the
    // keeping; restoreReplaced() gives it back (true) or, when nothing was replaced yet, only ends the keeping.
    void keepReplaced() noexcept;
    bool restoreReplaced() noexcept;
    void dropReplaced() noexcept;

    // Counts the changes of the picture, its frames and the alpha plane: what a user would lose with them.
    // The swap buffer and the current frame are not counted.
    uint64_t edits() const { return edits_; }

    // The bytes of every plane the model holds (a picture the frames share counted once), and the memory the
    // planes a new buffer of W x H makes take: the picture, the swap buffer and the alpha plane.
    uint64_t heldBytes() const;
    static uint64_t newBufferBytes(int32_t W, int32_t H) {
        return lv::planeBlocksCost(lv::ColorPlane::byteCount(W, H), 7);
    }

private:
    void replace(lv::RgbPlanes picture, std::vector<lv::RgbPlanes> frames);
    void checkPlane(const lv::ColorPlane& p, const char* what) const;
    void checkPlanes(const lv::RgbPlanes& p, const char* what) const;
    void checkFrame(int32_t frame, const char* what) const;
    lv::RgbPlanes& currentMut();
    // A frame's planes as it holds them, and made its own first where it still shares `shared_`.
    const lv::RgbPlanes& held(int32_t frame) const;
    lv::RgbPlanes& written(int32_t frame);
    template <class Planes>
    void ownFrame(int32_t frame, Planes&& p);
    void ownsItsPicture() noexcept;  // a frame stopped sharing `shared_`, which goes with the last

    int32_t W_, H_;
    lv::RgbPlanes single_;               // the picture while there are no frames
    std::vector<lv::RgbPlanes> frames_;  // a frame without planes holds `shared_`
    lv::RgbPlanes shared_;               // the picture the animation was made of, while a frame shares it
    size_t sharing_ = 0;                 // the frames that share it
    int32_t current_ = 0;
    lv::RgbPlanes swap_;
    lv::ColorPlane alpha_;
    uint64_t edits_ = 0;

    struct Picture {
        int32_t W, H;
        lv::RgbPlanes single;
        std::vector<lv::RgbPlanes> frames;
        lv::RgbPlanes shared;
        size_t sharing;
        int32_t current;
        std::optional<lv::RgbPlanes> swap;  // the swap picture where the new picture fitted it anew
        lv::ColorPlane alpha;
        uint64_t edits;
    };
    bool keeping_ = false;
    std::optional<Picture> replaced_;
};

}  // namespace quorvelle
