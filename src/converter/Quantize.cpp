#include "converter/Quantize.h"

#include "converter/Picture.h"

#include <dlfcn.h>

#include <algorithm>

namespace converter {

namespace {

// The part of Leptonica's interface the converter uses (leptonica/allheaders.h), resolved at run time.
struct Pix;
struct PixColormap;
struct Leptonica {
    Pix* (*create)(int32_t, int32_t, int32_t);
    uint32_t* (*data)(Pix*);
    int32_t (*wordsPerLine)(Pix*);
    Pix* (*medianCut)(Pix*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    PixColormap* (*colormap)(Pix*);
    int32_t (*count)(PixColormap*);
    int32_t (*colour)(PixColormap*, int32_t, int32_t*, int32_t*, int32_t*);
    void (*destroy)(Pix**);
};

const Leptonica& leptonica() {
    static const Leptonica lib = [] {
        void* so = ::dlopen("liblept.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!so) throw Error(std::string("cannot load Leptonica to reduce colours: ") + ::dlerror());
        const auto get = [so](const char* name) {
            void* f = ::dlsym(so, name);
            if (!f) throw Error(std::string("Leptonica lacks ") + name);
            return f;
        };
        // Leptonica's own messages stay quiet: its failures come back as results.
        reinterpret_cast<int32_t (*)(int32_t)>(get("setMsgSeverity"))(6);
        Leptonica l;
        l.create = reinterpret_cast<decltype(l.create)>(get("pixCreate"));
        l.data = reinterpret_cast<decltype(l.data)>(get("pixGetData"));
        l.wordsPerLine = reinterpret_cast<decltype(l.wordsPerLine)>(get("pixGetWpl"));
        l.medianCut = reinterpret_cast<decltype(l.medianCut)>(get("pixMedianCutQuantGeneral"));
        l.colormap = reinterpret_cast<decltype(l.colormap)>(get("pixGetColormap"));
        l.count = reinterpret_cast<decltype(l.count)>(get("pixcmapGetCount"));
        l.colour = reinterpret_cast<decltype(l.colour)>(get("pixcmapGetColor"));
        l.destroy = reinterpret_cast<decltype(l.destroy)>(get("pixDestroy"));
        return l;
    }();
    return lib;
}

}  // namespace

void quantize(const std::vector<uint32_t>& rgb, int colours, std::vector<uint32_t>& palette,
              std::vector<uint8_t>& index) {
    const Leptonica& l = leptonica();
    // The colours as a picture of rows of up to 4096 (Leptonica bounds a picture's width), the last row
    // filled up with the first colour.
    const size_t n = rgb.size(), width = std::min<size_t>(std::max<size_t>(n, 1), 4096),
                 height = (n + width - 1) / width;
    Pix* in = l.create(static_cast<int32_t>(width), static_cast<int32_t>(height), 32);
    if (!in) throw Error("out of memory");
    uint32_t* words = l.data(in);
    const size_t wpl = static_cast<size_t>(l.wordsPerLine(in));
    for (size_t i = 0; i < width * height; ++i)
        words[i / width * wpl + i % width] = (i < n ? rgb[i] : rgb[0]) << 8;  // red in the top byte
    Pix* out = l.medianCut(in, 0, 8, colours, 6, 1, 0);
    l.destroy(&in);
    if (!out) throw Error("the colours of a picture could not be reduced");
    PixColormap* map = l.colormap(out);
    palette.clear();
    for (int32_t i = 0, count = map ? l.count(map) : 0; i < count; ++i) {
        int32_t r = 0, g = 0, b = 0;
        l.colour(map, i, &r, &g, &b);
        palette.push_back(static_cast<uint32_t>(r << 16 | g << 8 | b));
    }
    // 8-bit pixels lie in 32-bit words, the first in the top byte.
    const uint32_t* indexWords = l.data(out);
    const size_t indexWpl = static_cast<size_t>(l.wordsPerLine(out));
    index.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t x = i % width;
        index[i] = static_cast<uint8_t>(indexWords[i / width * indexWpl + x / 4] >> (24 - 8 * (x % 4)));
    }
    l.destroy(&out);
    if (palette.empty()) throw Error("the colours of a picture could not be reduced");
}

}  // namespace converter
