#include "core/LoadOver.h"

#include "core/FileError.h"
#include "gif/FreeMemory.h"
#include "gif/Refusal.h"
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "planes/Saturating.h"

#include <new>

namespace lv {

namespace {

// Beside three planes a frame: the swap buffer and the alpha plane of the new size, and three planes more: the
// picture the frames share until the last of them takes it over, or, while the later frames are not made yet, a
// frame on its way in (its planes read from the file, or the host's copy of that picture for a plane set alone).
constexpr uint64_t kPlanesBeside = 7;

// "640 x 480 pixels with 30 frames"
QString picture(const LoadedAnimation& a) {
    const QString size = QStringLiteral("%1 x %2 pixels").arg(a.W).arg(a.H);
    return a.frames > 0 ? size + QStringLiteral(" with %1 frames").arg(a.frames) : size;
}

[[noreturn]] void refuse(const QString& why) { throw FileError(why.toLocal8Bit().toStdString()); }

}  // namespace

uint64_t loadBytes(const LoadedAnimation& a) {
    const uint64_t pictures = static_cast<uint64_t>(a.frames > 0 ? a.frames : 1);
    return planeBlocksCost(ColorPlane::byteCount(a.W, a.H), saturatingSum(saturatingProduct(3, pictures), kPlanesBeside));
}

void loadOver(HostObject& host, const LoadedAnimation& a, const std::function<void()>& load) {
    const uint64_t need = loadBytes(a);
    if (const QString refusal = memoryRefusal(a.name, picture(a), need, freeMemory()); !refusal.isEmpty())
        refuse(refusal);
    host.keepReplaced();
    try {
        load();
    } catch (const std::bad_alloc&) {
        host.restoreReplaced();
        refuse(memoryRanOut(a.name, picture(a), need));
    } catch (...) {
        host.restoreReplaced();
        throw;
    }
    host.dropReplaced();
}

}  // namespace lv
