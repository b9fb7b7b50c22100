#include "quorvelle/Model.h"

#include "quorvelle/Pictures.h"

#include <cmath>
#include <utility>

namespace quorvelle {

namespace {
lv::RgbPlanes white(int32_t W, int32_t H) { return lv::RgbPlanes(W, H, 255, 255, 255); }

void checkSize(int32_t W, int32_t H) {
    if (!Model::acceptsSize(W, H))
        throw HostError("Quo_NewBuffer: impossible picture size " + std::to_string(W) + " x " + std::to_string(H));
}
}

Model::Model(int32_t W, int32_t H) { newBuffer(W, H); }

void Model::newBuffer(int32_t W, int32_t H) {
    checkSize(W, H);
    replace(white(W, H), {});
}

void Model::replace(lv::RgbPlanes picture, std::vector<lv::RgbPlanes> frames) {
    const int32_t W = picture.W(), H = picture.H();
    checkSize(W, H);
    // Whatever must be made is made before anything is given up: a picture there is no memory for leaves the
    // host as it was.
    const bool refit = swap_.W() != W || swap_.H() != H;
    lv::RgbPlanes swap = refit ? fitted(swap_, W, H) : lv::RgbPlanes();  // the user's swap picture stays theirs
    lv::ColorPlane alpha(W, H);
    if (keeping_ && !replaced_) {
        replaced_.emplace(Picture{W_, H_, std::move(single_), std::move(frames_), std::move(shared_), sharing_,
                                  current_, refit ? std::optional(std::move(swap_)) : std::nullopt, std::move(alpha_),
                                  edits_});
        keeping_ = false;
    }
    W_ = W;
    H_ = H;
    single_ = std::move(picture);
    frames_ = std::move(frames);
    shared_ = {};
    sharing_ = 0;
    current_ = 0;
    if (refit) swap_ = std::move(swap);
    alpha_ = std::move(alpha);
    ++edits_;
}

void Model::keepReplaced() noexcept {
    replaced_.reset();
    keeping_ = true;
}

bool Model::restoreReplaced() noexcept {
    keeping_ = false;
    if (!replaced_) return false;
    Picture& p = *replaced_;
    W_ = p.W;
    H_ = p.H;
    single_ = std::move(p.single);
    frames_ = std::move(p.frames);
    shared_ = std::move(p.shared);
    sharing_ = p.sharing;
    current_ = p.current;
    if (p.swap) swap_ = std::move(*p.swap);
    alpha_ = std::move(p.alpha);
    edits_ = p.edits;
    replaced_.reset();
    return true;
}

void Model::dropReplaced() noexcept {
    keeping_ = false;
    replaced_.reset();
}

void Model::checkPlane(const lv::ColorPlane& p, const char* what) const {
    if (p.W != W_ || p.H != H_ || p.size() != lv::ColorPlane::byteCount(W_, H_))
        throw HostError(std::string(what) + ": plane of " + std::to_string(p.W) + " x " + std::to_string(p.H) +
                        " given for a picture of " + std::to_string(W_) + " x " + std::to_string(H_));
}

void Model::checkPlanes(const lv::RgbPlanes& p, const char* what) const {
    for (int c = 0; c < 3; ++c) checkPlane(p[c], what);
}

void Model::checkFrame(int32_t frame, const char* what) const {
    if (frame < 0 || frame >= totalFrames())
        throw HostError(std::string(what) + ": frame " + std::to_string(frame) + " does not exist (" +
                        std::to_string(totalFrames()) + " frames)");
}

const lv::RgbPlanes& Model::held(int32_t frame) const {
    const lv::RgbPlanes& f = frames_[static_cast<size_t>(frame)];
    return f.R.empty() ? shared_ : f;
}

lv::RgbPlanes& Model::written(int32_t frame) {
    lv::RgbPlanes& f = frames_[static_cast<size_t>(frame)];
    if (!f.R.empty()) return f;
    // The last frame to share the picture takes it over; the others copy it (whole, or not at all).
    if (sharing_ == 1) f = std::move(shared_);
    else f = shared_;
    ownsItsPicture();
    return f;
}

void Model::ownsItsPicture() noexcept {
    if (--sharing_ == 0) shared_ = {};
}

// A frame given planes of its own all at once: one that shared the picture no longer does.
template <class Planes>
void Model::ownFrame(int32_t frame, Planes&& p) {
    lv::RgbPlanes& f = frames_[static_cast<size_t>(frame)];
    const bool shared = f.R.empty();
    f = std::forward<Planes>(p);
    if (shared) ownsItsPicture();
}

lv::RgbPlanes& Model::currentMut() { return frames_.empty() ? single_ : written(current_); }
const lv::RgbPlanes& Model::current() const { return frames_.empty() ? single_ : held(current_); }

void Model::gotoFrame(int32_t frame) {
    if (frame >= 0 && frame < totalFrames()) current_ = frame;
}

void Model::insertFrame(int32_t after) {
    checkFrame(after, "Quo_InsertFrame");
    // A frame that still shares the animation's picture is inserted sharing it too.
    lv::RgbPlanes copy = frames_[static_cast<size_t>(current_)];
    const bool shares = copy.R.empty();
    frames_.insert(frames_.begin() + after + 1, std::move(copy));
    if (shares) ++sharing_;
    ++edits_;
    // The current frame number stays; its storage is the same picture it was unless the insert went before it.
}

void Model::createAnim(double count) {
    const double n = std::nearbyint(count);
    if (!(n >= 1)) return;
    if (!acceptsFrames(n)) throw HostError("Quo_CreateAnim: too many frames");
    // The current picture is taken over, not copied: the frames share it until each is written. The list of
    // frames is made first, so that memory it cannot have leaves the picture where it was.
    std::vector<lv::RgbPlanes> frames(static_cast<size_t>(n));
    lv::RgbPlanes& now = frames_.empty() ? single_ : frames_[static_cast<size_t>(current_)];
    lv::RgbPlanes pic = std::move(now.R.empty() ? shared_ : now);
    frames_ = std::move(frames);
    shared_ = std::move(pic);
    sharing_ = static_cast<size_t>(n);
    current_ = 0;
    ++edits_;
}

void Model::createAnimAdv(double count, int32_t /*mode*/) {
    const double n = std::nearbyint(count);
    if (!(n >= 1)) {
        // No frames: what stays is the single current picture, taken over from the frame (nothing to copy, nothing
        // that can fail half way).
        if (!frames_.empty()) {
            lv::RgbPlanes& now = frames_[static_cast<size_t>(current_)];
            single_ = std::move(now.R.empty() ? shared_ : now);
        }
        frames_.clear();
        shared_ = {};
        sharing_ = 0;
        current_ = 0;
        ++edits_;
        return;
    }
    createAnim(n);
}

lv::ColorPlane Model::buffer(Channel c) const { return current()[static_cast<int>(c)]; }
void Model::setBuffer(Channel c, const lv::ColorPlane& p) {
    checkPlane(p, "Quo_SetBuffer");
    currentMut()[static_cast<int>(c)] = p;
    ++edits_;
}

lv::RgbPlanes Model::exchangeCurrent(lv::RgbPlanes&& p) {
    checkPlanes(p, "Quo_GetBuffer");  // all three before any is traded
    std::swap(currentMut(), p);
    ++edits_;
    return std::move(p);
}

const lv::RgbPlanes& Model::frameRef(int32_t frame) const {
    checkFrame(frame, "Quo_GetFrame");
    return held(frame);
}
lv::ColorPlane Model::frame(Channel c, int32_t f) const { return frameRef(f)[static_cast<int>(c)]; }
void Model::setFrame(Channel c, const lv::ColorPlane& p, int32_t f) {
    checkFrame(f, "Quo_SetFrame");
    checkPlane(p, "Quo_SetFrame");
    written(f)[static_cast<int>(c)] = p;
    ++edits_;
}
void Model::setFrame(Channel c, lv::ColorPlane&& p, int32_t f) {
    checkFrame(f, "Quo_SetFrame");
    checkPlane(p, "Quo_SetFrame");
    written(f)[static_cast<int>(c)] = std::move(p);
    ++edits_;
}
void Model::setFrame(const lv::RgbPlanes& p, int32_t f) {
    checkFrame(f, "Quo_SetFrame");
    checkPlanes(p, "Quo_SetFrame");
    ownFrame(f, p);
    ++edits_;
}
void Model::setFrame(lv::RgbPlanes&& p, int32_t f) {
    checkFrame(f, "Quo_SetFrame");
    checkPlanes(p, "Quo_SetFrame");
    ownFrame(f, std::move(p));
    ++edits_;
}

lv::ColorPlane Model::swap(Channel c) const { return swap_[static_cast<int>(c)]; }
void Model::setSwap(Channel c, const lv::ColorPlane& p) {
    checkPlane(p, "Quo_SetSwapBuffer");
    swap_[static_cast<int>(c)] = p;
}

void Model::setAlpha(const lv::ColorPlane& p) {
    checkPlane(p, "Quo_SetAbuffer");
    alpha_ = p;
    ++edits_;
}

void Model::setCurrent(const lv::RgbPlanes& p) {
    checkPlanes(p, "picture");
    if (frames_.empty()) single_ = p;
    else ownFrame(current_, p);
    ++edits_;
}

void Model::setCurrent(lv::RgbPlanes&& p) {
    checkPlanes(p, "picture");
    if (!frames_.empty() && frames_[static_cast<size_t>(current_)].R.empty()) {
        ownFrame(current_, std::move(p));
        p = {};
    } else {
        std::swap(currentMut(), p);  // planes of its own: nothing is copied
    }
    ++edits_;
}

void Model::setSwapPicture(const lv::RgbPlanes& p) {
    checkPlanes(p, "swap picture");
    swap_ = p;
}

void Model::setSwapPicture(lv::RgbPlanes&& p) {
    checkPlanes(p, "swap picture");
    // A load over a picture kept aside gives the user's swap picture back with the rest should it fail.
    if (replaced_ && !replaced_->swap) replaced_->swap = std::move(swap_);
    swap_ = std::move(p);
}

void Model::exchangeSwap() {
    std::swap(currentMut(), swap_);
    ++edits_;
}

void Model::load(lv::RgbPlanes picture, std::vector<lv::RgbPlanes> frames) {
    // Everything is checked before the picture in hand is given up.
    const int32_t W = picture.W(), H = picture.H();
    auto fits = [W, H](const lv::RgbPlanes& f) {
        for (int c = 0; c < 3; ++c)
            if (f[c].W != W || f[c].H != H || f[c].size() != lv::ColorPlane::byteCount(W, H)) return false;
        return true;
    };
    if (!fits(picture)) throw HostError("a picture whose planes differ in size");
    if (!acceptsFrames(static_cast<double>(frames.size())))
        throw HostError("more than " + std::to_string(kMostFrames) + " frames");
    for (const auto& f : frames)
        if (!fits(f)) throw HostError("frames of different sizes");
    replace(std::move(picture), std::move(frames));
}

uint64_t Model::heldBytes() const {
    uint64_t bytes = 0;
    const auto add = [&](const lv::RgbPlanes& p) {
        for (int c = 0; c < 3; ++c) bytes += p[c].size();
    };
    add(single_);
    add(shared_);
    add(swap_);
    for (const lv::RgbPlanes& f : frames_) add(f);
    return bytes + alpha_.size();
}

}  // namespace quorvelle
