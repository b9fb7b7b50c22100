#pragma once
// GIF files as the converter writes them: a new one, or one added to in place.
#include "converter/Gif.h"
#include "converter/GlobalTable.h"

#include <cstdio>
#include <optional>
#include <string>

namespace converter {

// The file's count of repeats after the first showing for a loop setting as the converter's command lines
// give it: 0 forever (field 0), 1 once (no field), n > 1 n times (field n - 1); below 0 as 0.
std::optional<int32_t> loopFieldFor(int32_t loops);

// Writes a GIF file frame by frame. A file in the making grows with every frame added.
class GifWriter {
public:
    // A new file (replacing one of that name) with a screen of the given size; its head is written with the
    // first frame.
    GifWriter(const std::string& path, int32_t width, int32_t height, std::optional<int32_t> loopField);
    // A global colour table of room for `room` entries, the colours `given` in its first ones, in a new file
    // before its first frame.
    void startGlobal(size_t room, std::vector<uint32_t> given = {});
    // The file at path, which ends in a trailer, to be added to, its looping extension's count set to
    // loopField when setLoop; nullopt when that cannot be done in place (the caller then writes the file
    // anew), an Error when it is no GIF file or cannot be opened.
    static std::optional<GifWriter> append(const std::string& path, bool setLoop, std::optional<int32_t> loopField);
    GifWriter(GifWriter&& other) noexcept;
    GifWriter& operator=(GifWriter&&) = delete;
    ~GifWriter();

    // The file's global colour table: frames whose colours it holds are written without a table of their own.
    GlobalTable& global() { return global_; }
    size_t globalUsed() const { return global_.used(); }
    // The global table of a new file written no larger than the entries its frames take need (no frame is
    // to be added to it later): the frames written so far move up to the table's end when it is finished.
    void fitGlobal() { fitGlobal_ = true; }
    // Of a file being added to, whose global table's entries are all taken unless it is known how many are
    // (`used`): no entry beyond those is given out.
    void useGlobalEntries(size_t used);
    // Adds the frame (with its own table unless it has none: then the global one's); where it starts in the
    // file.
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
    // The trailer, the global table's colours, and the screen widened to every frame; the file's size.
    uint64_t finish();

private:
    GifWriter(std::string path, FILE* file, int32_t width, int32_t height);
    void put(const void* bytes, size_t n);
    void writeHead();
    void seek(uint64_t at);
    // The global table cut to `room` entries, what follows it moved up.
    void shrinkGlobal(size_t room);

    std::string path_;
    FILE* file_ = nullptr;
    int32_t width_ = 0, height_ = 0, screenWidth_ = 0, screenHeight_ = 0;
    uint64_t end_ = 0;  // where the next frame goes
    GlobalTable global_;
    size_t globalRoom_ = 0;
    size_t globalTaken_ = 0;  // the entries up to the highest one a frame on the global table names
    bool fitGlobal_ = false;
    bool headWritten_ = true;
    std::optional<int32_t> loopField_;
};

}  // namespace converter
