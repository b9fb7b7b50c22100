// The undo save that "Apply" waits for before a run: the whole animation, the alpha plane and the swap picture
// written beside their names and put in place. Measured into an empty folder, and over an earlier undo of the
// same size, whose files the save replaces (and which must not cost the user the time of freeing them); beside
// the floor of the same bytes written to new files and synced. Before each round, out of the timing, an earlier
// undo is saved (and removed again but for the save over it), and the machine is given two seconds to settle.
#include "core/UndoStore.h"
#include "host/HostObject.h"
#include "support/FrameHost.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kFiles[] = {"AnimUndo.dat", "AlphaUndo.dat", "SwapUndo.dat", lv::kUndoRecord};

QString tempPath(const QString& name) { return lv::HostObject().Quo_GetTempDir() + "/" + name; }

void removeUndo() {
    for (const char* f : kFiles) QFile::remove(tempPath(f));
}

// The bytes of the three files as plain new files, each written whole and synced.
void writeFloor(const lvbench::Shape& s) {
    // A plane a write, as the save writes them: larger pieces leave the cache and cost more than the save.
    const size_t plane = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
    const std::vector<uint8_t> bytes(plane, 7);
    for (const auto& [name, planes] : {std::pair{"floor-anim", 3 * s.frames}, {"floor-alpha", 1}, {"floor-swap", 3}}) {
        const QByteArray path = QFile::encodeName(tempPath(name));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        for (int p = 0; p < planes; ++p)
            if (::write(fd, bytes.data(), plane) != static_cast<ssize_t>(plane)) std::abort();
        ::fsync(fd);
        ::close(fd);
    }
}

enum Kind { IntoEmpty, OverEarlier, Floor };

void BM_UndoSave(benchmark::State& state) {
    const lvbench::Shape s{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                           static_cast<int32_t>(state.range(2)), 1};
    const auto kind = static_cast<Kind>(state.range(3));
    lvbench::frameHost(s);
    for (auto _ : state) {
        state.PauseTiming();
        removeUndo();
        for (const char* f : {"floor-anim", "floor-alpha", "floor-swap"}) QFile::remove(tempPath(f));
        // Every kind writes the earlier undo, so that all meet the disk as the same writes left it.
        if (!lv::SaveAnimUndo()) state.SkipWithError("the earlier undo could not be saved");
        if (kind != OverEarlier) removeUndo();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        state.ResumeTiming();
        if (kind == Floor) writeFloor(s);
        else if (!lv::SaveAnimUndo()) state.SkipWithError("the undo could not be saved");
    }
    removeUndo();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.SetLabel(kind == Floor ? "floor" : kind == IntoEmpty ? "into an empty folder" : "over an earlier undo");
    const double bytes = 3.0 * s.width * s.height * (s.frames + 2);
    state.counters["MB"] = bytes / 1e6;
}

}  // namespace

BENCHMARK(BM_UndoSave)
    ->ArgNames({"w", "h", "frames", "kind"})
    ->ArgsProduct({{1920}, {1080}, {200}, {Floor, IntoEmpty, OverEarlier}})
    ->Args({640, 480, 50, Floor})
    ->Args({640, 480, 50, IntoEmpty})
    ->Args({640, 480, 50, OverEarlier})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
