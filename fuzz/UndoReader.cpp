// The undo reader ("Undo" of every effect dialog) on any three files: a refused set changes nothing in the
// host and says "Error when reading file"; an accepted one leaves the host holding what the files hold.
// An input is one byte telling which of "AnimUndo.dat", "AlphaUndo.dat", "SwapUndo.dat" exist (bits 0, 1,
// 2), the lengths of the first two (32-bit little-endian), then the three files one after the other. All three
// are written as one save writes them, with their record; some of them alone are no undo, and sound ones are
// refused as such.
#include "core/FileSet.h"
#include "core/UndoStore.h"
#include "support/FuzzHost.h"

#include <QtEndian>
#include <algorithm>
#include <memory>
#include <optional>

using namespace lvfuzz;

namespace {

const char* const kNames[3] = {"AnimUndo.dat", "AlphaUndo.dat", "SwapUndo.dat"};

struct Files {
    std::optional<QByteArray> file[3];
};

Files split(const uint8_t* data, size_t size) {
    Files f;
    if (size < 9) return f;
    const auto bytes = [&](size_t at, size_t n) {
        return QByteArray(reinterpret_cast<const char*>(data) + at, static_cast<qsizetype>(n));
    };
    size_t at = 9;
    for (int k = 0; k < 3; ++k) {
        size_t n = size - at;
        if (k < 2) n = std::min<size_t>(n, qFromLittleEndian<uint32_t>(data + 1 + 4 * k));
        if (data[0] & (1 << k)) f.file[k] = bytes(at, n);
        at += n;
    }
    return f;
}

QByteArray join(int which, const QByteArray& anim, const QByteArray& alpha, const QByteArray& swap) {
    QByteArray b(9, 0);
    b[0] = static_cast<char>(which);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(anim.size()), b.data() + 1);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(alpha.size()), b.data() + 5);
    return b + anim + alpha + swap;
}

// The planes after a W, H header (values 0 and 1), when the file is sound.
std::optional<std::vector<lv::ColorPlane>> planesFile(const QByteArray& b, int planes, int32_t& W, int32_t& H) {
    if (b.size() < 4) return std::nullopt;
    W = le16At(b, 0);
    H = le16At(b, 1);
    if (!lv::hostAcceptsPictureSize(W, H)) return std::nullopt;
    const qsizetype plane = qsizetype(W + 1) * (H + 1);
    if (b.size() < 4 + planes * plane) return std::nullopt;
    std::vector<lv::ColorPlane> out;
    for (int c = 0; c < planes; ++c) out.push_back(planeAt(b, 4 + c * plane, W, H));
    return out;
}

// What the host must hold after the files are read here on their own terms; none when they must be refused.
std::optional<HostState> expected(const Files& f, HostState s) {
    if (const auto& b = f.file[0]) {
        if (b->size() < 6) return std::nullopt;
        const int32_t F = le16At(*b, 0), W = le16At(*b, 1), H = le16At(*b, 2);
        if (F < 0 || !lv::hostAcceptsPictureSize(W, H)) return std::nullopt;
        const qsizetype plane = qsizetype(W + 1) * (H + 1);
        const int32_t pictures = std::max(F, 1);
        if (b->size() < 6 + 3 * plane * pictures) return std::nullopt;
        s.W = W;
        s.H = H;
        s.frames.clear();
        for (int32_t i = 0; i < pictures; ++i) {
            lv::RgbPlanes p;
            for (int c = 0; c < 3; ++c) p[c] = planeAt(*b, 6 + (3 * i + c) * plane, W, H);
            if (F == 0) s.picture = p;
            else s.frames.push_back(p);
        }
        s.alpha = lv::ColorPlane(W, H);  // a new picture's alpha is cleared, its swap picture fitted
        s.swap = newBufferSwap(W, H);
    }
    int32_t W = 0, H = 0;
    if (f.file[1]) {
        const auto a = planesFile(*f.file[1], 1, W, H);
        if (!a) return std::nullopt;
        if (W == s.W && H == s.H) s.alpha = (*a)[0];  // only a plane of the picture's size is put back
    }
    if (f.file[2]) {
        const auto p = planesFile(*f.file[2], 3, W, H);
        if (!p) return std::nullopt;
        if (W == s.W && H == s.H)
            for (int c = 0; c < 3; ++c) s.swap[c] = (*p)[static_cast<size_t>(c)];
    }
    s.current = 0;  // every restore ends on frame 0
    if (!s.frames.empty()) s.picture = s.frames.front();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startUp(argc, argv, [] {
        // Undo files of an animation and of a single picture, saved by the undo store itself.
        std::vector<QByteArray> files;
        QByteArray f[3];
        const auto save = [&f] {
            (void)lv::SaveAnimUndo();
            for (int k = 0; k < 3; ++k) f[k] = takeFile(kNames[k]);
        };
        resetHost();
        save();
        files.push_back(join(7, f[0], f[1], f[2]));
        files.push_back(join(1, f[0], {}, {}));

        host().model().newBuffer(1, 1);
        host().model().setCurrent(lv::RgbPlanes(1, 1, 5, 6, 7));
        host().model().setAlpha(lv::ColorPlane(1, 1, 9));
        save();
        files.push_back(join(7, f[0], f[1], f[2]));
        files.push_back(join(6, {}, f[1], f[2]));
        return files;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetHost();
    const Files files = split(data, size);
    const int present = std::count_if(std::begin(files.file), std::end(files.file), [](const auto& f) { return f; });
    removeFile(lv::kUndoRecord);
    if (present == 3) {
        std::vector<std::unique_ptr<lv::ReplacingFile>> set;
        for (int k = 0; k < 3; ++k) {
            set.push_back(std::make_unique<lv::ReplacingFile>(tempPath(kNames[k])));
            set.back()->write(*files.file[k]);
        }
        lv::placeAsSet(tempPath(lv::kUndoRecord), {set[0].get(), set[1].get(), set[2].get()});
    } else {
        for (int k = 0; k < 3; ++k) {
            if (files.file[k])
                putFile(kNames[k], reinterpret_cast<const uint8_t*>(files.file[k]->constData()),
                        static_cast<size_t>(files.file[k]->size()));
            else
                removeFile(kNames[k]);
        }
    }
    const HostState before = hostState();
    std::optional<HostState> after = expected(files, before);
    QString refusal = QStringLiteral("Error when reading file");
    if (after && present > 0 && present < 3) {
        after.reset();
        refusal = QStringLiteral("The undo files do not belong together: %1 is missing. Nothing was restored.")
                      .arg(lv::kUndoRecord);
    }

    lv::RestoreAnimUndo();

    checkRead(before, after, refusal);
    return 0;
}
