#pragma once
// GIF files as the converter reads and writes them. A GIF it reads is taken apart into its frames as they are
// stored (colour table and compressed data): they go into the output as they are, or as the rectangles in
// which they differ from the frames before them (FrameChain.h). A picture becomes a frame through a colour
// table of its own: its exact colours when it has at most 256 (255 beside a transparent one), otherwise the
// reduced ones of Quantize.h; giflib compresses it.
#include "converter/Bitmap.h"
#include "converter/Picture.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace converter {

enum class Dispose : uint8_t { Undefined = 0, None = 1, Background = 2, Previous = 3 };

// One frame as a GIF stores it.
struct GifFrame {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<uint8_t> colours;  // 3 bytes an entry, 2 to 256 entries, a power of two
    std::vector<uint8_t> data;  // the minimum code size, the data sub-blocks and their terminator
    int32_t delay = 0;  // hundredths of a second
    Dispose dispose = Dispose::Undefined;
    int32_t transparent = -1;  // the colour index shown as transparent, -1 for none
};

struct GifFile {
    int32_t width = 0, height = 0;
    std::optional<int32_t> loopField;  // the looping extension's count, when the file has one
    std::vector<GifFrame> frames;
};

bool isGif(Bytes bytes);
GifFile parseGif(Bytes bytes, const std::string& path);

// The file's count of repeats after the first showing for a loop setting as the converter's command lines
// give it: 0 forever (field 0), 1 once (no field), n > 1 n times (field n - 1); below 0 as 0.
std::optional<int32_t> loopFieldFor(int32_t loops);

// A picture made ready for a GIF: an index per pixel into its colour table.
struct Indexed {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> index;  // the index plane
    std::vector<uint32_t> palette;  // RGB
    int32_t transparent = -1;
    bool exact = true;  // the palette holds every colour of the picture
    // The picture as a reader shows it (pixels below half alpha transparent, as 0): the source's pixels when
    // exact and opaque, otherwise made from the palette by showIndexed; none until then.
    const uint32_t* shown = nullptr;
    std::vector<uint32_t> shownStore;
};

// `background` is the colour the transparent entry holds. Pixels whose alpha is below 128 are transparent.
void indexPicture(const Picture& pic, uint32_t background, Indexed& out);
// The same for a bitmap whose pixels of the colours in `clear` are transparent, read a row at a time (the
// rows holding such pixels twice); false, with `out` unfinished, when it has more colours than a table holds.
bool indexBitmap(const BitmapRows& rows, const std::vector<uint32_t>& clear, uint32_t background, Indexed& out);
// Makes pic.shown where it is not yet.
void showIndexed(Indexed& pic);

struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};
// The smallest rectangle outside which two shown pictures of one size agree; 1 x 1 at the origin when they
// agree everywhere.
Rect changedRect(const Indexed& now, const Indexed& before);

// The rectangle of an indexed picture as a compressed frame. giflib masks the rows it is given to the table's
// size in place, which leaves their indices as they are.
GifFrame encodeFrame(Indexed& pic, Rect r);
// A stored frame's index plane and colours, through giflib's reader, when it covers a screen of width x height
// whole and is not interlaced; false otherwise.
bool decodeFrame(const GifFrame& f, int32_t width, int32_t height, Indexed& out);

// Writes a GIF file frame by frame. A file in the making grows with every frame added.
class GifWriter {
public:
    // A new file (replacing one of that name) with a screen of the given size.
    GifWriter(const std::string& path, int32_t width, int32_t height, std::optional<int32_t> loopField);
    // The file at path, which ends in a trailer, to be added to, its looping extension's count set to
    // loopField when setLoop; nullopt when that cannot be done in place (the caller then writes the file
    // anew), an Error when it is no GIF file or cannot be opened.
    static std::optional<GifWriter> append(const std::string& path, bool setLoop, std::optional<int32_t> loopField);
    GifWriter(GifWriter&& other) noexcept;
    GifWriter& operator=(GifWriter&&) = delete;
    ~GifWriter();

    // Adds the frame; where it starts in the file.
    uint64_t add(const GifFrame& f);
    // The frame added at `at` disposed of as given.
    void setDispose(uint64_t at, Dispose dispose);
    // The frames from `at` on taken away again.
    void truncate(uint64_t at);
    // The size of a file being added to (from append), its trailer counted.
    uint64_t size() const { return end_ + 1; }
    // The screen as the frames so far widen it.
    int32_t screenWidth() const { return width_; }
    int32_t screenHeight() const { return height_; }
    // The trailer, and the screen widened to every frame; the file's size.
    uint64_t finish();

private:
    GifWriter(std::string path, FILE* file, int32_t width, int32_t height);
    void put(const void* bytes, size_t n);
    void seek(uint64_t at);

    std::string path_;
    FILE* file_ = nullptr;
    int32_t width_ = 0, height_ = 0, screenWidth_ = 0, screenHeight_ = 0;
    uint64_t end_ = 0;  // where the next frame goes
};

}  // namespace converter
