/*
 * Reads a GIF's records through giflib, one frame at a time, and turns them into whole frames.
 * Records keeps the open handle and each frame's disposal and transparent index, and hands back
 * its rows in picture order. scanGif goes through the file once, counting the frames that read
 * whole and measuring their extent. GifDecoder::next keeps a canvas between calls: it puts back
 * what a "previous" frame covered, paints the next frame over the canvas, and copies the result
 * out. Calls to next must follow one another on the same decoder.
 */
#include "exchange/GifDecoder.h"

#include <QFile>
#include <gif_lib.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace lv {

namespace {

// The records of a GIF file, one frame at a time.
class Records {
public:
    // g_ stays null when the file does not open; every accessor but opened() reads through it, so
    // callers check opened() first.
    explicit Records(const QString& path) {
        int error = 0;
        g_ = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    }
    ~Records() {
        int error = 0;
        if (g_) DGifCloseFile(g_, &error);
    }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    bool opened() const { return g_ != nullptr; }
    int32_t screenWidth() const { return g_->SWidth; }
    int32_t screenHeight() const { return g_->SHeight; }

    enum class Found { Frame, End, Damaged };
    // Reads up to the next frame's descriptor, taking in the extensions before it.
    Found nextFrame() {
        // Reset for each frame, so a control extension read for an earlier frame does not carry
        // over to one without its own.
        disposal_ = DISPOSAL_UNSPECIFIED;
        transparent_ = NO_TRANSPARENT_COLOR;
        for (;;) {
            GifRecordType type;
            if (DGifGetRecordType(g_, &type) == GIF_ERROR) return Found::Damaged;
            if (type == TERMINATE_RECORD_TYPE) return Found::End;
            if (type == IMAGE_DESC_RECORD_TYPE)
                return DGifGetImageDesc(g_) == GIF_ERROR ? Found::Damaged : Found::Frame;
            // Any record other than an image, an extension or the terminator counts as damage.
            if (type != EXTENSION_RECORD_TYPE) return Found::Damaged;
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(g_, &code, &block) == GIF_ERROR) return Found::Damaged;
            // block[0] is the sub-block's length, and a graphics control block needs 4 bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                DGifExtensionToGCB(block[0], block + 1, &control);
                disposal_ = control.DisposalMode;
                transparent_ = control.TransparentColor;
            }
            // The extension's remaining sub-blocks are read and dropped until giflib gives back no
            // block.
            while (block)
                if (DGifGetExtensionNext(g_, &block) == GIF_ERROR) return Found::Damaged;
        }
    }

    const GifImageDesc& desc() const { return g_->Image; }
    // The frame's local colour table, or else the file's global one; this may be null, and then
    // next keeps all-black tables.
    const ColorMapObject* colours() const { return g_->Image.ColorMap ? g_->Image.ColorMap : g_->SColorMap; }
    int disposal() const { return disposal_; }
    int transparent() const { return transparent_; }

    // The frame's rows in file order, each with the picture row it belongs to; false when they do not read
    // whole.
    template <class Row>
    bool rows(Row row) {
        const GifImageDesc& d = g_->Image;
        // At least one element, so data() points at memory even for a frame of width 0.
        line_.resize(static_cast<size_t>(std::max(d.Width, 1)));
        // An interlaced frame stores every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
        order_.clear();
        // For example, an interlaced frame 10 rows high is stored as rows 0, 8, 4, 2, 6, 1, 3, 5,
        // 7, 9, so stored row 2 goes to picture row 4.
        if (d.Interlace)
            for (const auto& [start, step] : {std::pair(0, 8), std::pair(4, 8), std::pair(2, 4), std::pair(1, 2)})
                for (int y = start; y < d.Height; y += step) order_.push_back(y);
        for (int r = 0; r < d.Height; ++r) {
            if (DGifGetLine(g_, line_.data(), d.Width) == GIF_ERROR) return false;
            row(d.Interlace ? order_[static_cast<size_t>(r)] : r, line_.data());
        }
        return true;
    }

private:
    GifFileType* g_ = nullptr;
    int disposal_ = DISPOSAL_UNSPECIFIED, transparent_ = NO_TRANSPARENT_COLOR;
    std::vector<GifPixelType> line_;
    std::vector<int> order_;
};

}  // namespace

GifScan scanGif(const QString& path) {
    GifScan scan;
    Records r(path);
    if (!r.opened()) return scan;
    scan.isGif = true;
    int32_t right = 0, bottom = 0;
    for (;;) {
        const Records::Found found = r.nextFrame();
        // The empty callback only takes in the pixel data. A frame whose rows do not read whole is
        // not counted and ends the scan.
        if (found == Records::Found::Frame && r.rows([](int, const GifPixelType*) {})) {
            ++scan.frames;
            right = std::max(right, r.desc().Left + r.desc().Width);
            bottom = std::max(bottom, r.desc().Top + r.desc().Height);
            continue;
        }
        // Set for anything but the terminator, including a descriptor that read but whose rows did
        // not.
        scan.damaged = found != Records::Found::End;
        break;
    }
    // A logical screen of 0 x 0 falls back to the frames' extent. For example, frames at Left 10
    // with Width 50 give W = 60.
    const bool screen = r.screenWidth() > 0 && r.screenHeight() > 0;
    scan.W = screen ? r.screenWidth() : right;
    scan.H = screen ? r.screenHeight() : bottom;
    return scan;
}

struct GifDecoder::State {
    State(const QString& path, int32_t W, int32_t H) : records(path), canvas(W, H) {}

    Records records;
    RgbPlanes canvas;
    // What a frame to be restored covered, given back before the next frame is drawn.
    RgbPlanes covered;
    int32_t coveredX = 0, coveredY = 0, coveredW = 0, coveredH = 0;
    bool restore = false;
};

GifDecoder::GifDecoder(const QString& path, int32_t W, int32_t H) : s_(std::make_unique<State>(path, W, H)) {}

GifDecoder::~GifDecoder() = default;

bool GifDecoder::next(RgbPlanes& frame) {
    State& s = *s_;
    if (!s.records.opened()) return false;
    RgbPlanes& c = s.canvas;
    // The plane rows are W + 1 long, so pixel (x, y) sits at y * stride + x.
    const int32_t W = c.W(), H = c.H(), stride = W + 1;
    // A box of the canvas copied between the canvas and `covered`, whose rows are w long.
    const auto copyBox = [&](bool out, int32_t x, int32_t y, int32_t w, int32_t h) {
        for (int k = 0; k < 3; ++k)
            for (int32_t r = 0; r < h; ++r) {
                uint8_t* canvasRow = c[k].px.data() + static_cast<size_t>(y + r) * stride + x;
                uint8_t* coveredRow = s.covered[k].px.data() + static_cast<size_t>(r) * w;
                if (out)
                    std::copy_n(canvasRow, w, coveredRow);
                else
                    std::copy_n(coveredRow, w, canvasRow);
            }
    };
    // The frame returned last time has been shown, so what it covered comes back before the next
    // frame is drawn.
    if (s.restore) {
        copyBox(false, s.coveredX, s.coveredY, s.coveredW, s.coveredH);
        s.restore = false;
    }
    if (s.records.nextFrame() != Records::Found::Frame) return false;

    const GifImageDesc& d = s.records.desc();
    // For example, Left -5 and Width 20 on a canvas 10 wide give x0 = 0 and x1 = 10. Every pixel
    // drawn lies inside the canvas.
    const int32_t x0 = std::clamp(d.Left, 0, W), y0 = std::clamp(d.Top, 0, H);
    const int32_t x1 = std::clamp(d.Left + d.Width, 0, W), y1 = std::clamp(d.Top + d.Height, 0, H);
    // The box is saved before the frame is drawn over it.
    if (s.records.disposal() == DISPOSE_PREVIOUS) {
        s.coveredX = x0;
        s.coveredY = y0;
        s.coveredW = x1 - x0;
        s.coveredH = y1 - y0;
        const size_t bytes = static_cast<size_t>(s.coveredW) * static_cast<size_t>(s.coveredH);
        for (int k = 0; k < 3; ++k) s.covered[k].px.resize(bytes);
        copyBox(true, x0, y0, s.coveredW, s.coveredH);
        s.restore = true;
    }

    // The frame's colours as three tables of 256 entries, black past its own.
    uint8_t red[256] = {}, green[256] = {}, blue[256] = {};
    if (const ColorMapObject* map = s.records.colours())
        for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
            red[i] = map->Colors[i].Red;
            green[i] = map->Colors[i].Green;
            blue[i] = map->Colors[i].Blue;
        }
    const int transparent = s.records.transparent();
    uint8_t *R = c.R.px.data(), *G = c.G.px.data(), *B = c.B.px.data();
    const bool whole = s.records.rows([&](int r, const GifPixelType* line) {
        const int32_t y = d.Top + r;
        // Rows outside the canvas are still read, so that the rows that follow stay in step.
        if (y < y0 || y >= y1) return;
        const size_t at = static_cast<size_t>(y) * stride;
        for (int32_t x = x0; x < x1; ++x) {
            // x0 is at least d.Left, so the index into the row never goes below 0.
            const GifPixelType i = line[x - d.Left];
            if (i == transparent) continue;
            R[at + x] = red[i];
            G[at + x] = green[i];
            B[at + x] = blue[i];
        }
    });
    // The canvas may already hold part of this frame, but no frame is handed out.
    if (!whole) return false;
    // The canvas is copied out and keeps its contents for the frames that follow.
    frame = c;
    return true;
}

}  // namespace lv
