#pragma once
// The records of a GIF file in order: the screen and its colour table, then frame after frame the control
// block before it, its descriptor, its colour table and its data. Every length the file states is checked
// against the bytes it has; nothing here decodes a pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lv {

// A colour table: `count` entries as the flags state them (2 to 256), read from `rgb` (3 bytes each) when the
// table is present, absent otherwise (rgb null).
struct GifColours {
    const uint8_t* rgb = nullptr;
    int count = 0;
};

struct GifScreen {
    int32_t width = 0, height = 0;
    GifColours colours;   // the global table
    int background = -1;  // its background index; -1 without a global table
};

struct GifFrameHeader {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    GifColours colours;  // the frame's own table where it has one, the global table otherwise
    bool ownColours = false;
    int codeSize = 0;  // the LZW minimum code size
    // From the control blocks: the disposal is the frame's own (0 without a control block before it); the
    // transparent index (-1 for none) stays from the last control block that set it, as Qt's reader keeps it.
    int disposal = 0;
    int transparent = -1;
    int controlBytes = -1;  // the length of the last control block's first sub-block, -1 without one
};

class GifRecords {
public:
    GifRecords(const uint8_t* bytes, size_t size);

    // The signature and the screen descriptor (and its colour table) are whole.
    bool isGif() const { return isGif_; }
    const GifScreen& screen() const { return screen_; }

    enum class Next {
        Frame,    // a frame's descriptor, colour table and code size were read; its data come next
        Trailer,  // the file's end as it states it
        Cut,      // the bytes end before the next record is whole
        Stray,    // a byte that starts no record
    };
    // Reads on to the next frame, taking in the extensions before it.
    Next next();
    const GifFrameHeader& frame() const { return frame_; }

    // The frame's data sub-blocks joined (without their lengths) into `data`, followed by 8 zero bytes so that
    // a reader may load a word at any byte; or only passed over. Either way the number of data bytes, and
    // whether the file ended inside them.
    struct Data {
        size_t bytes = 0;
        bool cut = false;
    };
    Data gather(std::vector<uint8_t>& data);
    Data skip();

private:
    template <class Take>
    Data subBlocks(Take take);
    bool extension();

    const uint8_t* b_;
    size_t size_, at_ = 0;
    bool isGif_ = false;
    GifScreen screen_;
    GifFrameHeader frame_;
    int nextDisposal_ = 0, transparent_ = -1, controlBytes_ = -1;
};

}  // namespace lv
