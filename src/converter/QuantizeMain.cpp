// convert-quantize: the converter's colour reduction through Leptonica (see Quantize.h), one picture's colours
// from its input to its output.
#include "converter/Picture.h"
#include "converter/Quantize.h"

#include <cstdio>
#include <new>

int main() {
    using namespace converter;
    try {
        int32_t colours = 0, passes = 0;
        uint64_t n = 0;
        // The request is checked before anything is allocated: 2 to 256 colours (an index is one
        // byte a pixel), 1 to kSettlingPasses passes, and 1 to 2^32 pixels, so a short or
        // malformed request ends with a message instead of a huge vector.
        if (!readAll(0, &colours, sizeof colours) || !readAll(0, &passes, sizeof passes) || !readAll(0, &n, sizeof n) ||
            colours < 2 || colours > 256 || passes < 1 || passes > kSettlingPasses || n == 0 || n > (uint64_t{1} << 32))
            throw Error("the colour reducer got no picture");
        std::vector<uint32_t> rgb(n);
        // The pixels must arrive whole; a stream that ends early is an error, not a smaller
        // picture.
        if (!readAll(0, rgb.data(), n * sizeof(uint32_t))) throw Error("the colour reducer got a picture cut short");
        std::vector<uint32_t> palette;
        std::vector<uint8_t> index;
        quantize(rgb, colours, passes, palette, index);
        const auto count = static_cast<uint32_t>(palette.size());
        // The answer in the layout Quantize.h gives: count, palette, then one byte a pixel.
        if (!writeAll(1, &count, sizeof count) || !writeAll(1, palette.data(), count * sizeof(uint32_t)) ||
            !writeAll(1, index.data(), index.size()))
            return 1;  // the converter has gone
        return 0;
    } catch (const Error& e) {
        std::fprintf(stderr, "convert: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "convert: out of memory\n");
    }
    // Both handlers fall through to status 1, which the client sees through waitpid as a failed
    // reduction.
    return 1;
}
