#pragma once
// GIF files written byte by byte for tests, and the frames Qt's reader gives of a file.
#include "planes/ColorPlane.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace lvtest {

// A GIF put together record by record. Frame data are coded as colour indices only (a clear code wherever the
// table would grow), which every decoder reads.
class GifBuilder {
public:
    // The signature and the logical screen, with a global table when `colours` is not empty.
    GifBuilder(int width, int height, const std::vector<QRgb>& colours = {}, int background = 0);

    // A graphic control extension whose first sub-block holds `length` bytes (4 as the format has it).
    GifBuilder& control(int disposal, int transparent = -1, int length = 4);
    // A frame whose data code `indices` (rows top-down, as stored), with its own table when `colours` is not
    // empty.
    GifBuilder& frame(int left, int top, int width, int height, const std::vector<uint8_t>& indices,
                      const std::vector<QRgb>& colours = {}, bool interlaced = false);
    // A frame descriptor followed by the given LZW code size and data sub-blocks as they are.
    GifBuilder& rawFrame(int left, int top, int width, int height, int codeSize, const QByteArray& subBlocks);
    GifBuilder& trailer();

    QByteArray bytes;

private:
    void descriptor(int left, int top, int width, int height, int flags);
};

// LZW codes of `indices` with minimum code size `codeSize`, a clear code wherever the table would grow, then
// the end code unless `end` is false; packed into bytes as GIF packs them (not yet in sub-blocks).
QByteArray literalCodes(const std::vector<uint8_t>& indices, int codeSize = 2, bool end = true);
// LZW codes of `indices` as an encoder packs them: each the longest string already in the table, which grows up to
// 4096 entries and is then kept; the end code last. A large frame of few colours codes small.
QByteArray packedCodes(const std::vector<uint8_t>& indices, int codeSize = 2);
// Data in sub-blocks of at most 255 bytes and the terminator.
QByteArray subBlocks(const QByteArray& data);

// GIFs of 10 x 8 pixels with a frame whose data end before its last row while its sub-blocks end whole: a
// first frame (its data closed by the end code inside its last row) and a middle frame at an offset (its
// sub-blocks ending inside its sixth row, without an end code), each followed by a frame that covers the
// screen and, in the other file, by frames that do not.
struct NamedGif {
    const char* what;
    QByteArray bytes;
};
std::vector<NamedGif> shortFrameGifs();

// The frames Qt's reader gives of the file (the first `most` of them), as planes of the picture's size (column W
// and row H 0), a pixel it leaves transparent black.
std::vector<lv::RgbPlanes> qtFrames(const QString& path);
std::vector<lv::RgbPlanes> qtFrames(const QByteArray& gif, size_t most = SIZE_MAX);

// Where two lists of frames first differ, in words; empty when they are equal.
std::string firstDifference(const std::vector<lv::RgbPlanes>& got, const std::vector<lv::RgbPlanes>& want);

}  // namespace lvtest
