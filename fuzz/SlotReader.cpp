// The stored-animation slot reader ("Load" of the Stored Animations panel) on any file: a refused file
// changes nothing in the host and says "Error when reading file"; an accepted one becomes the host's
// animation exactly as the file holds it.
#include "support/FuzzHost.h"
#include "tools/stored/frmMultiAnims.h"

#include <optional>

using namespace lvfuzz;

namespace {

lv::frmMultiAnims* panel = nullptr;  // lives as long as the fuzzer

// What the file holds, read here on its own terms; none when a reader must refuse it.
std::optional<HostState> expected(const QByteArray& b) {
    if (b.size() < 6) return std::nullopt;
    const int32_t F = le16At(b, 0), W = le16At(b, 1), H = le16At(b, 2);
    if (F < 1 || !lv::hostAcceptsPictureSize(W, H)) return std::nullopt;
    const qsizetype plane = qsizetype(W + 1) * (H + 1);
    if (b.size() < 6 + 3 * plane * F) return std::nullopt;
    std::vector<lv::RgbPlanes> frames;
    for (int32_t i = 0; i < F; ++i) {
        lv::RgbPlanes f;
        for (int c = 0; c < 3; ++c) f[c] = planeAt(b, 6 + (3 * i + c) * plane, W, H);
        frames.push_back(f);
    }
    return newAnimation(W, H, std::move(frames));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startUp(argc, argv, [] {
        // Stored by the panel's own "Save".
        lv::frmMultiAnims saver;
        return savedAnimations([&saver] {
            saver.CurrentSlot = 0;
            saver.SaveAnimToSlot();
            removeFile("AnimThumb 0.bmp");
            return takeFile("AnimSlot 0.dat");
        });
    });
    panel = new lv::frmMultiAnims;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetHost();
    putFile("AnimSlot 0.dat", data, size);
    const HostState before = hostState();
    const std::optional<HostState> file = expected(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                                          static_cast<qsizetype>(size)));
    panel->CurrentSlot = 0;
    panel->LoadAnimFromSlot();

    checkRead(before, file);
    return 0;
}
