#pragma once
// What every file reader's fuzzer shares: one running stand-in host with scripted boxes and a temporary
// folder of its own on Qt's offscreen platform, a known state to start each input from, and the start-up
// that writes a reader's starting files with our own writers.
#include "host/HostObject.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace lvfuzz {

// Call from LLVMFuzzerInitialize. Makes the host; with --write-corpus=DIR on the command line it writes the
// reader's starting files (made by makeStartingFiles) into DIR as 0, 1, ... and ends the program.
void startUp(int* argc, char*** argv, std::function<std::vector<QByteArray>()> makeStartingFiles);
std::vector<QByteArray> startingFiles();

quorvelle::Quorvelle& host();
quorvelle::ScriptedUi& ui();
QString tempPath(const QString& name);
void putFile(const QString& name, const uint8_t* data, size_t size);  // written whole, replacing any old one
void removeFile(const QString& name);
QByteArray takeFile(const QString& name);  // the file's bytes; removes it

// Puts the host into the state each input starts from: a 2 x 1 picture of 3 frames on frame 2, every plane
// different, alpha and swap filled, nothing held, no work to lose; the boxes cleared.
void resetHost();
// What `save` hands back after saving each of a few small animations (1 to 3 frames, each of its own
// colours, up to 5 x 4 pixels) that the host holds in turn.
std::vector<QByteArray> savedAnimations(const std::function<QByteArray()>& save);

// Everything of the host a reader may change.
struct HostState {
    int32_t W = 0, H = 0, current = 0;
    lv::RgbPlanes picture;  // the main buffer
    std::vector<lv::RgbPlanes> frames;
    lv::ColorPlane alpha;
    lv::RgbPlanes swap;
    bool operator==(const HostState&) const = default;
};
HostState hostState();
// The host after a reader made a new picture of W x H with these frames: on frame 0, alpha cleared, the swap
// picture of resetHost fitted to the new size (newBufferSwap).
HostState newAnimation(int32_t W, int32_t H, std::vector<lv::RgbPlanes> frames);
lv::RgbPlanes newBufferSwap(int32_t W, int32_t H);

// After a reader ran on an input: the host is given back; a refusal says "Error when reading file", comes only
// for a file the reader must refuse (`expected` empty) and changes nothing; an acceptance leaves the host
// holding `expected`.
void checkRead(const HostState& before, const std::optional<HostState>& expected,
               const QString& refusal = QStringLiteral("Error when reading file"));

// Reports what went wrong and aborts, so the fuzzer keeps the input.
void check(bool ok, const char* what);

// A little-endian 16-bit signed header value at b[i], i counted in values.
inline int32_t le16At(const QByteArray& b, int i) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[2 * i]) | (static_cast<uint8_t>(b[2 * i + 1]) << 8));
}
// Planes of (W+1) x (H+1) bytes read from b at offset, in order.
lv::ColorPlane planeAt(const QByteArray& b, qsizetype offset, int32_t W, int32_t H);

}  // namespace lvfuzz
