#include "run/PlainTransition.h"

#include "run/SourceKind.h"

#include <memory>
#include <optional>

namespace lv {

void runPlainTransition(const PlainFrameDescription& d, int32_t& first, int32_t& last, const QString& sourceText,
                        const RunSnapshot& dialog, const PlainKernel& kernel) {
    HostObject host;
    const auto H = static_cast<int16_t>(host.Quo_BufferHeight());
    const auto W = static_cast<int16_t>(host.Quo_BufferWidth());
    if (d.range == RangeFrom::DialogIndices) {
        first = dialog.startIndex;
        last = dialog.endIndex;
    }
    const auto span = static_cast<int16_t>(last - first);

    std::unique_ptr<RunBracket> bracket;
    auto lock = [&] {
        if (d.beforeLock && !d.beforeLock(host, PlainStart{W, H, first, last, span})) return false;
        bracket = std::make_unique<RunBracket>(host, d.bracket);
        return true;
    };
    if (d.lock == LockPoint::BeforeSource && !lock()) return;
    std::optional<RgbPlanes> fixed = makeFixedSource(host, sourceText, W, H, d.colour);
    const Rgb colour = sourceText == kPrimaryColor ? unpackColor(host.Quo_getPrimaryColor()) : Rgb{};
    const int32_t total = host.Quo_GetTotalFrames();
    if (d.lock == LockPoint::AfterSourceAndTotal && !lock()) return;

    for (int32_t i = first + d.visitFrom; i <= last + d.visitTo; ++i) {
        host.Quo_GotoFrame(i);
        RgbPlanes frame = host.getBuffer();
        std::optional<RgbPlanes> filtered;
        if (d.filter == FilterFrom::SecondRead) filtered = makeFilterSource(host, sourceText, W, H);
        RgbPlanes* source = filtered ? &*filtered : (fixed ? &*fixed : nullptr);

        PlainStep step{i, first, last, span, W, H, frame, source, colour};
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
