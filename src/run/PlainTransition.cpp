#include "run/PlainTransition.h"

#include "run/SourceKind.h"

#include <memory>
#include <optional>
#include <utility>

namespace lv {

namespace {

// The source made at the start, brought back at the top of a frame as the description asks.
void renew(const PlainFrameDescription& d, HostObject& host, int32_t W, int32_t H, StartSource& fixed,
           const std::optional<RgbPlanes>& kept) {
    using enum SourceName::Is;
    switch (d.renew) {
        case Renewal::None:
            break;
        case Renewal::KeptCopy:
            if (kept) fixed.planes = *kept;
            break;
        case Renewal::Remade:
            fixed.planes = remakeStartPlanes(host, fixed.name, W, H, d.colour, fixed.colour);
            break;
        case Renewal::SwapAndColourTexts:
            if (fixed.name.is == Swap) fixed.planes = host.getSwap();
            paintColour(fixed.planes, fixed.name, d.colour, fixed.colour, W, H);
            break;
    }
}

// Whether the fixed source's planes, as a step leaves them, serve a later frame: unless the top of every
// frame replaces them whole, planes written as the frame are copied to the host, not handed over.
bool carriesOver(Renewal r) {
    return r != Renewal::KeptCopy && r != Renewal::Remade;
}

// Whether the top of every frame fetches the source from the swap buffer as it stands, so that a step that only
// reads it may read it in the host.
bool refetchesSwap(const PlainFrameDescription& d, const SourceName& name) {
    switch (d.renew) {
        case Renewal::Remade: return remadeIsSwap(name, d.colour);
        case Renewal::SwapAndColourTexts: return name.is == SourceName::Is::Swap;
        case Renewal::None:
        case Renewal::KeptCopy: break;
    }
    return false;
}

// Whether the top of every frame paints "Primary Color" into the source itself.
bool paintsEachFrame(Renewal r) {
    return r == Renewal::Remade || r == Renewal::SwapAndColourTexts;
}

std::optional<RgbPlanes> filterSource(const PlainFrameDescription& d, HostObject& host, const SourceName& name,
                                      const RgbPlanes& frame, int32_t W, int32_t H) {
    switch (d.filter) {
        case FilterFrom::SecondRead: return makeFilterSource(host, name, W, H);
        case FilterFrom::CopyOfFrame: return filterCopy(frame, name, W, H);
        case FilterFrom::OnFrame: break;
    }
    return std::nullopt;
}

}  // namespace

void refuseSource(const QString& text) {
    throw SourceTextError("\"" + text.toStdString() + "\" is not a source this transition takes.");
}

void runPlainTransition(const PlainFrameDescription& d, const PlainCall& call, const StepWork& step) {
    runPlainTransition(d, call, PlainWork{.step = step});
}

void runPlainTransition(const PlainFrameDescription& d, const PlainCall& call, const PlainWork& work) {
    const SourceName name(call.source);  // the text read once; the run hands on what it names
    HostObject host;
    const auto H = static_cast<int16_t>(host.Quo_BufferHeight());
    const auto W = static_cast<int16_t>(host.Quo_BufferWidth());
    const int32_t first = call.first, last = call.last;
    const int32_t span = last - first;

    std::unique_ptr<RunBracket> bracket;
    auto lock = [&] {
        if (d.beforeLock && !d.beforeLock(host, PlainStart{W, H, first, last, span})) return false;
        bracket = std::make_unique<RunBracket>(host, d.bracket);
        return true;
    };
    if (d.lock == LockPoint::BeforeSource && !lock()) return;
    StartSource fixed = makeStartSource(host, name, W, H, d.colour);
    const int32_t total = host.Quo_GetTotalFrames();
    if (d.lock == LockPoint::AfterSourceAndTotal && !lock()) return;
    if (d.colour == ColourPlanes::IntoSwapCopyAfterLock && !paintsEachFrame(d.renew))
        paintColour(fixed.planes, fixed.name, d.colour, fixed.colour, W, H);
    std::optional<RgbPlanes> kept;
    if (d.renew == Renewal::KeptCopy) kept = fixed.planes;
    if (work.beforeFrames) work.beforeFrames(host);

    const bool take = d.read == FrameRead::Take && !(d.filter == FilterFrom::SecondRead && fixed.name.filter());
    const bool swapInHost = d.readsSourceOnly && refetchesSwap(d, fixed.name);
    RgbPlanes spare;  // with Take, the planes the host gave back when it took the last frame
    for (int32_t i = first + d.visitFrom; i <= last + d.visitTo; ++i) {
        host.Quo_GotoFrame(i);
        // The first frame taken is copied: its write hands back the planes that stand in for the next one.
        const bool taken = take && !spare.R.empty();
        RgbPlanes frame = taken ? host.takeBuffer(std::move(spare)) : host.getBuffer();
        WrittenBack w = WrittenBack::FramePlanes;
        std::optional<RgbPlanes> filtered;
        Step step{host, i, first, last, i - first, span, W, H, frame, nullptr, fixed.colour};
        try {
            if (!swapInHost) renew(d, host, W, H, fixed, kept);
            filtered = filterSource(d, host, fixed.name, frame, W, H);
            step.source = filtered ? &*filtered : (fixed.planes ? &*fixed.planes : nullptr);
            // the step only reads it (readsSourceOnly)
            if (swapInHost && !filtered) step.source = const_cast<RgbPlanes*>(&host.viewSwap());
            w = work.step(step);
        } catch (...) {
            if (taken) host.takeBuffer(std::move(frame));  // the host's planes go back, as the step left them
            throw;
        }
        RgbPlanes* source = step.source;
        RgbPlanes& written = w == WrittenBack::SourcePlanes && source ? *source : frame;
        const bool keepWritten = (fixed.planes && &written == &*fixed.planes && carriesOver(d.renew)) ||
                                 (swapInHost && &written == source);  // the swap buffer itself: copied
        if (keepWritten) host.setBuffer(written);
        else host.setBuffer(std::move(written));
        if (take) spare = std::move(frame);
        reportProgress(host, d.progress, step, total);
    }
    if (work.afterFrames) work.afterFrames(host, first);
    bracket->close();
}

}  // namespace lv
