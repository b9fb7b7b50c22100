// The memory a stored animation read over the user's takes at its peak: "Undo", a slot's "Load" and "Import
// Animated Mask", each of 30 frames of 1920 x 1080, over a user's animation of its own frames (10 of 640 x 480, or
// 30 of 1920 x 1080). The peak is the process's resident high-water mark during the load over what it held just
// before (the user's animation included), every plane being written whole; what the program keeps freed for reuse
// is given back before each measure. A load that keeps the user's animation aside until it is done holds both at
// once. Counters: peak_MB, user_MB (the user's frames), file_MB (the frames read); the time is the load's.
#include "core/UndoStore.h"
#include "gif/FreeMemory.h"
#include "host/HostObject.h"
#include "masks/AnimatedMask.h"
#include "masks/MaskFile.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"
#include "support/ProcessMemory.h"
#include "tools/stored/frmMultiAnims.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

enum Load { Undo, Slot, Mask };

constexpr int32_t kFileW = 1920, kFileH = 1080, kFileFrames = 30;

struct Bench {
    QTemporaryDir dir;
    quorvelle::ScriptedUi ui;
    quorvelle::Quorvelle host{ui, dir.path(), dir.path()};
    Bench() { quorvelle::Quorvelle::setRunning(&host); }
    ~Bench() { quorvelle::Quorvelle::setRunning(nullptr); }

    // An animation of n frames of its own, frame i filled with i.
    void animation(int32_t w, int32_t h, int n) {
        quorvelle::Model& m = host.model();
        m.newBuffer(w - 1, h - 1);
        m.createAnim(n);
        for (int i = 0; i < n; ++i) {
            const auto v = static_cast<uint8_t>(i);
            m.setFrame(lv::RgbPlanes(w - 1, h - 1, v, v, v), i);
        }
        m.setAlpha(lv::ColorPlane(w - 1, h - 1, 128));
        m.setSwapPicture(lv::RgbPlanes(w - 1, h - 1, 200, 40, 90));
        m.gotoFrame(1);
    }
    // The three files, of the file's animation: the undo, slot 1 (the undo's animation file) and a mask.
    void files() {
        animation(kFileW, kFileH, kFileFrames);
        if (!lv::SaveAnimUndo()) std::abort();
        QFile::copy(dir.path() + "/AnimUndo.dat", dir.path() + "/AnimSlot 1.dat");
        lv::MaskWriter mask(dir.path() + "/walk.msk", kFileW - 1, kFileH - 1, kFileFrames);
        for (int k = 0; k < kFileFrames; ++k) mask.writePlane(lv::ColorPlane(kFileW - 1, kFileH - 1, 40));
        mask.close();
    }
};

Bench* g_bench = nullptr;

void BM_LoadPeak(benchmark::State& state) {
    Bench& b = *g_bench;
    const auto load = static_cast<Load>(state.range(0));
    const auto userW = static_cast<int32_t>(state.range(1)), userH = static_cast<int32_t>(state.range(2));
    const auto userFrames = static_cast<int>(state.range(3));
    lv::frmMultiAnims panel;
    uint64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.animation(userW, userH, userFrames);
        b.host.workSaved();
        b.ui.clear();
        lv::giveBackFreedMemory();
        if (!lvtest::resetPeak()) state.SkipWithError("the high-water mark cannot be reset here");
        const uint64_t before = lvtest::statusBytes("VmRSS");
        state.ResumeTiming();
        if (load == Undo) {
            lv::RestoreAnimUndo();
        } else if (load == Slot) {
            panel.CurrentSlot = 1;
            panel.LoadAnimFromSlot();
        } else {
            b.ui.fileAnswers = {b.dir.path() + "/walk.msk"};
            lv::AMaskImport();
        }
        state.PauseTiming();
        if (!b.ui.messages.isEmpty() || b.host.model().totalFrames() != kFileFrames)
            state.SkipWithError("the load did not finish");
        peak = std::max(peak, lvtest::statusBytes("VmHWM") - before);
        state.ResumeTiming();
    }
    const double frame = 3.0 * userW * userH;
    state.SetLabel(load == Undo ? "Undo" : load == Slot ? "slot Load" : "mask import");
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["user_MB"] = frame * userFrames / 1e6;
    state.counters["file_MB"] = 3.0 * kFileW * kFileH * kFileFrames / 1e6;
}

BENCHMARK(BM_LoadPeak)
    ->ArgNames({"load", "w", "h", "frames"})
    ->ArgsProduct({{Undo, Slot, Mask}, {640}, {480}, {10}})
    ->ArgsProduct({{Undo, Slot, Mask}, {1920}, {1080}, {30}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;
    g_bench = &bench;
    bench.files();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bench = nullptr;
    return 0;
}
