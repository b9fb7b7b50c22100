#pragma once
// Frames added to a GIF one run of the converter after another, as the per-frame export's assembling lines
// add each frame's GIF, written as the rectangle in which each differs from the frame before it, as a row of
// pictures is. A GIF written from one picture, or from GIFs' frames, keeps beside it, under its name followed
// by ".frame", the record of its last frame: the picture it shows, where it lies in the file, and whether the
// screen is as the lines would leave it once that frame is disposed of. A record that does not match its GIF
// as it is goes unused: a record names its GIF by its identity (GifIdentity.h), and its own contents by a hash
// of them. One whose picture goes on as the last frame of another GIF becomes that GIF's record.
//
// A frame is written as its rectangle when it and the frame before it are pictures of the screen's size,
// disposed of to what was there before (as the assembling lines ask), and the output's first frame covers the
// screen: the frame before it then stays on the screen (disposal none). A frame with transparent pixels, over
// a screen the lines mean to be clear (the frames before it disposed of to what was before them, as the
// assembling lines ask), shows the screen clear there: where the frame before shows a colour, that one is
// cleared to the background first (disposal background, over a rectangle it is written again over when
// its own does not hold those pixels, with a transparent entry: some readers clear to the background only the
// frames that have one). Should a frame of another kind come after rectangles, the last frame is first written
// again whole and cleared away. A reduced picture that follows another is shown through the other's palette
// where that is as close (KeptPalette.h), when the served run holds both pictures' own colours.
#include "converter/ClearedScreen.h"
#include "converter/FrameDelta.h"
#include "converter/GifIdentity.h"
#include "converter/GifWriter.h"
#include "converter/Indexing.h"

#include <memory>
#include <optional>
#include <string>

namespace converter {

// A served run of the converter (Serve.h) runs every line of a script, the lines that read the records among
// them: it keeps the records of the GIFs it writes in memory, as far as a bound allows, rather than beside
// them. Another run finds none of them, and adds frames as they are.
void keepRecordsInMemory();

// The record of a GIF, read.
struct FrameRecord {
    std::string path;  // the record's own
    std::unique_ptr<FileBytes> bytes;  // the record's file, or none for a record kept in memory
    std::shared_ptr<const Indexed> held;  // the picture of a record kept in memory
    std::shared_ptr<const Picture> source;  // ... and the colours it was reduced from, when it was
    uint64_t lastAt = 0;
    Rect lastRect;  // where the last frame lies on the screen
    bool lastClears = false;  // it has a transparent entry
    bool clearAfter = true;  // the screen the lines mean once it is disposed of is clear
    int32_t lastDelay = 0;
    uint32_t globalUsed = 0;  // the entries of its GIF's global table that frames have taken
    bool chains = false, same = true;
    std::optional<PictureView> picture;

    // The record of the GIF at `gif`, when it has one that belongs to it as it is.
    static std::optional<FrameRecord> read(const std::string& gif);
};

class FrameChain {
public:
    // For a GIF written anew.
    FrameChain() = default;
    // For frames added to a GIF: its record, or none (frames are then added as they are).
    explicit FrameChain(std::optional<FrameRecord> record);

    // A picture written whole at `at` as the GIF's frame `written`, which frames from GIFs may follow;
    // `source` the colours it was reduced from (none: it was not).
    void picture(GifWriter& out, uint64_t at, Indexed&& p, const GifFrame& written, Picture&& source = {});
    // A GIF's stored frame added, as its rectangle where the record allows; `source` is the record of the GIF
    // it is the only frame of, when it has one (its picture saves decoding the frame).
    void add(GifWriter& out, const GifFrame& frame, std::optional<FrameRecord> source);
    // Frames of another kind were added: the GIF's last frame is not known.
    void stop() { stopped_ = true; }
    // Leaves the record of the GIF's last frame beside it (the GIF as written, `out` finished), or no record
    // when there is nothing to keep.
    void keep(const std::string& gif, const GifWriter& out);

private:
    void added(uint64_t at, const GifFrame& frame, bool covers, bool full);
    // The frame added, as the lines mean it to be disposed of.
    void meant(const GifFrame& frame, bool full);
    // The picture written as what it changes over `before` (none: whole), taking the global table's colours.
    uint64_t write(GifWriter& out, const PictureView& now, const PictureView* before, const GifFrame& frame);
    // The picture written over the last frame, which is disposed of as it must be for the screen to show it.
    void writeOver(GifWriter& out, const PictureView& now, bool clearIn, const GifFrame& frame);
    // The last frame written again over `r` with a transparent entry where its table has room, cleared away.
    void writeLastAgain(GifWriter& out, Rect r);
    void clearScreen(GifWriter& out);
    // The last frame's picture, wherever it lies, let go.
    void forgetLast();

    bool stopped_ = false;
    bool started_ = false;  // the GIF has a frame
    bool chains_ = false;  // its first frame covers the screen: rectangles may follow
    bool same_ = true;  // the screen, once the last frame is disposed of, is what the lines would leave
    uint64_t lastAt_ = 0;  // where the last frame starts in the file
    int32_t lastDelay_ = 0;
    Rect lastRect_;  // where it lies on the screen
    bool lastClears_ = false;  // it has a transparent entry
    bool clearAfter_ = true;  // the screen the lines mean, once the last frame is disposed of as they ask, is clear
    // The last frame's picture, when frames may be written over it as rectangles: in a record's file, or held.
    std::optional<PictureView> last_;
    std::optional<FrameRecord> record_;
    std::shared_ptr<const Indexed> held_;
    std::shared_ptr<const Picture> lastSource_;  // the colours the last frame's picture was reduced from
};

}  // namespace converter
