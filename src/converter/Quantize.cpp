#include "converter/Quantize.h"

#include "converter/PaletteRefine.h"
#include "converter/Picture.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <memory>

namespace converter {

namespace {

struct PixDeleter {
    void operator()(PIX* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// Leptonica's median cut over 5 significant bits a channel, every pixel counted.
void leptonicaMedianCut(const std::vector<uint32_t>& rgb, int colours, std::vector<uint32_t>& palette) {
    // Leptonica's own messages stay quiet: its failures come back as results.
    static const bool quiet = (setMsgSeverity(L_SEVERITY_NONE), true);
    (void)quiet;
    // The colours as a picture of rows of up to 4096 (Leptonica bounds a picture's width), the last row
    // filled up with the first colour.
    const size_t n = rgb.size(), width = std::min<size_t>(std::max<size_t>(n, 1), 4096),
                 height = (n + width - 1) / width;
    const PixPtr in(pixCreate(static_cast<l_int32>(width), static_cast<l_int32>(height), 32));
    if (!in) throw Error("out of memory");
    l_uint32* words = pixGetData(in.get());
    const size_t wpl = static_cast<size_t>(pixGetWpl(in.get()));
    for (size_t i = 0; i < width * height; ++i)
        words[i / width * wpl + i % width] = (i < n ? rgb[i] : rgb[0]) << 8;  // red in the top byte
    // The starting palette: the median cut over 5 significant bits a channel, every pixel counted.
    const PixPtr out(pixMedianCutQuantGeneral(in.get(), 0, 8, colours, 5, 1, 0));
    if (!out) throw Error("the colours of a picture could not be reduced");
    PIXCMAP* map = pixGetColormap(out.get());
    palette.clear();
    for (l_int32 i = 0, count = map ? pixcmapGetCount(map) : 0; i < count; ++i) {
        l_int32 r = 0, g = 0, b = 0;
        pixcmapGetColor(map, i, &r, &g, &b);
        palette.push_back(static_cast<uint32_t>(r << 16 | g << 8 | b));
    }
    if (palette.empty()) throw Error("the colours of a picture could not be reduced");
}

}  // namespace

void quantize(const std::vector<uint32_t>& rgb, int colours, int passes, std::vector<uint32_t>& palette,
              std::vector<uint8_t>& index) {
    leptonicaMedianCut(rgb, colours, palette);
    const double error = refinePalette(rgb, passes, palette, index);
    // A picture of a few thousand colours or fewer: the median cut of its exact colours too (Leptonica's counts
    // them in 5 bits a channel, too coarse to tell close shades apart), the closer of the two kept.
    std::vector<uint32_t> exact;
    std::vector<uint8_t> exactIndex;
    if (exactMedianCut(rgb, colours, exact) && refinePalette(rgb, passes, exact, exactIndex) < error) {
        palette = std::move(exact);
        index = std::move(exactIndex);
    }
}

}  // namespace converter
