// The stored-animation slot reader ("Load" of the Stored Animations panel) on any file: a refused file
// changes nothing in the host and says "Error when reading file"; an accepted one becomes the host's
// animation exactly as the file holds it.
#include "core/frmMultiAnims.h"
#include "support/FuzzHost.h"

#include <memory>
#include <optional>
#include <tuple>

using namespace lvfuzz;

namespace {

std::unique_ptr<lv::frmMultiAnims> panel;

// What the file holds, read here on its own terms; none when a reader must refuse it.
std::optional<HostState> expected(const QByteArray& b) {
    if (b.size() < 6) return std::nullopt;
    const int32_t F = le16At(b, 0), W = le16At(b, 1), H = le16At(b, 2);
    if (F < 1 || !lv::hostAcceptsPictureSize(W, H)) return std::nullopt;
    const qsizetype plane = qsizetype(W + 1) * (H + 1);
    if (b.size() < 6 + 3 * plane * F) return std::nullopt;
    HostState s;
    s.W = W;
    s.H = H;
    for (int32_t i = 0; i < F; ++i) {
        lv::RgbPlanes f;
        for (int c = 0; c < 3; ++c) f[c] = planeAt(b, 6 + (3 * i + c) * plane, W, H);
        s.frames.push_back(f);
    }
    s.picture = s.frames.front();
    s.alpha = lv::ColorPlane(W, H);  // a new picture's alpha and swap are cleared
    s.swap = lv::RgbPlanes(W, H);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startUp(argc, argv, [] {
        // Animations of a few sizes, stored by the panel's own "Save".
        std::vector<QByteArray> files;
        lv::frmMultiAnims saver;
        for (const auto& [W, H, frames] : {std::tuple{0, 0, 1}, std::tuple{2, 1, 3}, std::tuple{4, 3, 2}}) {
            resetHost();
            host().model().newBuffer(W, H);
            host().model().createAnim(frames);
            for (int i = 0; i < frames; ++i) {
                host().model().gotoFrame(i);
                host().model().setCurrent(lv::RgbPlanes(W, H, uint8_t(10 * i + 1), uint8_t(10 * i + 2), 90));
            }
            saver.CurrentSlot = 0;
            saver.SaveAnimToSlot();
            files.push_back(takeFile("AnimSlot 0.dat"));
            removeFile("AnimThumb 0.bmp");
        }
        return files;
    });
    panel = std::make_unique<lv::frmMultiAnims>();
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

    check(hostReleased(), "the host was not given back");
    if (!ui().messages.isEmpty()) {
        check(ui().messages == QStringList{"Error when reading file"}, "refused with another message");
        check(!file, "a sound file was refused");
        check(hostState() == before, "a refused file changed the host");
    } else {
        check(file.has_value(), "a damaged file was taken");
        check(hostState() == *file, "the host does not hold what the file holds");
    }
    return 0;
}
