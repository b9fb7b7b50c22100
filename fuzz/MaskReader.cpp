// The animated mask reader ("Import Animated Mask") on any file: a refused file changes nothing in the host
// and says "Error when reading file"; an accepted one becomes an animation of grey frames, one per plane of
// the file.
#include "masks/AnimatedMask.h"
#include "support/FuzzHost.h"

#include <QtEndian>
#include <optional>

using namespace lvfuzz;

namespace {

const QString kFile = QStringLiteral("in.msk");

// What the file holds, read here on its own terms; none when a reader must refuse it.
std::optional<HostState> expected(const QByteArray& b) {
    if (b.size() < 12) return std::nullopt;
    const int32_t W = qFromLittleEndian<int32_t>(b.constData()), H = qFromLittleEndian<int32_t>(b.constData() + 4),
                  F = qFromLittleEndian<int32_t>(b.constData() + 8);
    if (F < 1 || !lv::hostAcceptsFrameCount(F) || !lv::hostAcceptsPictureSize(W, H)) return std::nullopt;
    const qsizetype plane = qsizetype(W + 1) * (H + 1);
    if (b.size() < 12 + plane * F) return std::nullopt;
    std::vector<lv::RgbPlanes> frames;
    for (int32_t i = 0; i < F; ++i) {
        lv::RgbPlanes f;
        f.R = f.G = f.B = planeAt(b, 12 + i * plane, W, H);
        frames.push_back(f);
    }
    return newAnimation(W, H, std::move(frames));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startUp(argc, argv, [] {
        // Exported by "Export Anim as Animated Mask" itself.
        return savedAnimations([] {
            ui().fileAnswers = {tempPath(kFile)};
            lv::AMaskExport();
            return takeFile(kFile);
        });
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetHost();
    putFile(kFile, data, size);
    const HostState before = hostState();
    const std::optional<HostState> file = expected(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                                          static_cast<qsizetype>(size)));
    ui().fileAnswers = {tempPath(kFile)};
    lv::AMaskImport();

    checkRead(before, file);
    return 0;
}
