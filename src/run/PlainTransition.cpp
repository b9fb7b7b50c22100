#include "run/PlainTransition.h"

#include "run/SourceKind.h"

#include <memory>
#include <optional>

namespace lv {

void runPlainTransition(const PlainFrameDescription& d, const PlainCall& call, const PlainKernel& kernel) {
    HostObject host;
    const auto H = static_cast<int16_t>(host.Quo_BufferHeight());
    const auto W = static_cast<int16_t>(host.Quo_BufferWidth());
    const bool indices = d.range == RangeFrom::DialogIndices;
    const int32_t first = indices ? call.snapshot.startIndex : call.first;
    const int32_t last = indices ? call.snapshot.endIndex : call.last;
    const auto span = static_cast<int16_t>(last - first);

    std::unique_ptr<RunBracket> bracket;
    auto lock = [&] {
        if (d.beforeLock && !d.beforeLock(host, PlainStart{W, H, first, last, span})) return false;
        bracket = std::make_unique<RunBracket>(host, d.bracket);
        return true;
    };
    if (d.lock == LockPoint::BeforeSource && !lock()) return;
    std::optional<RgbPlanes> fixed = makeFixedSource(host, call.source, W, H, d.colour);
    const Rgb colour = call.source == kPrimaryColor ? unpackColor(host.Quo_getPrimaryColor()) : Rgb{};
    const int32_t total = host.Quo_GetTotalFrames();
    if (d.lock == LockPoint::AfterSourceAndTotal && !lock()) return;
    std::optional<RgbPlanes> kept;
    if (d.renewSource && fixed) kept = *fixed;

    for (int32_t i = first + d.visitFrom; i <= last + d.visitTo; ++i) {
        host.Quo_GotoFrame(i);
        RgbPlanes frame = host.getBuffer();
        if (kept) *fixed = *kept;
        std::optional<RgbPlanes> filtered;
        if (d.filter == FilterFrom::SecondRead) filtered = makeFilterSource(host, call.source, W, H);
        RgbPlanes* source = filtered ? &*filtered : (fixed ? &*fixed : nullptr);

        PlainStep step{host, i, first, last, span, W, H, frame, source, colour};
        const Written w = kernel(step);
        host.setBuffer(w == Written::Source && source ? *source : frame);

        if (d.progress == Progress::Absolute)
            host.quo_status(static_cast<double>(i) / static_cast<double>(total - 1) * 100.0);
        else if (d.progress == Progress::Relative)
            host.quo_status(static_cast<double>(i - first) / static_cast<double>(span) * 100.0);
    }
    bracket->close();
}

}  // namespace lv
