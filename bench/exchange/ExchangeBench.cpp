// The animation exchange as a user meets it, through the panel's own entries and dialogs with the converter
// the build puts beside the program:
//   - Import_Anim_Gif of real-anim-783.gif (783 optimised frames of 640 x 421), against the host's own File >
//     Open of the same file in the same round: x_host_open is the import's median time over the open's;
//   - the one-shot and the per-frame GIF export of those 783 frames, each against the import that brought them
//     in, in the same round: x_import is the export's median time over the import's;
//   - exports of made-up animations: 100 frames of 640 x 480 with about 40000 colours each (the converter
//     reduces every frame to 256), 12 frames of 20 x 10 and 1001 frames of 8 x 8, in ms per frame.
// Every round is one whole run of each step; the reported time is the median round's. Each step starts with
// the host holding a small picture and the memory the last one freed given back to the system, so that no
// step finds the pages another one touched. The allocator keeps freed planes as the program sets it. The
// exports of real-anim-783.gif also report their processor time, the program's and its children's: on a
// shared machine it varies far less than their wall time.
#include "core/Allocator.h"
#include "exchange/ImportGif.h"
#include "exchange/frmSave2AnimGif.h"
#include "quorvelle/HostWindow.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

const QString kGif = QStringLiteral(EXCHANGE_DATA "/real-anim-783.gif");
constexpr int kRounds = 3;

double seconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The host back to a picture of 2 x 2 and the freed memory back to the system.
void release(quorvelle::Quorvelle& host) {
    host.model().newBuffer(2, 2);
    malloc_trim(0);
}

// The processor time of this process and of its ended children (the scripts and the converter runs they
// waited for), in seconds.
double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// A step's wall time, and the processor time it took in this process and in its children.
struct Cost {
    double wall = 0, own = 0, children = 0;
};
Cost cost(const std::function<void()>& step) {
    const double own = cpuSeconds(RUSAGE_SELF), children = cpuSeconds(RUSAGE_CHILDREN);
    const double wall = seconds(step);
    return {wall, cpuSeconds(RUSAGE_SELF) - own, cpuSeconds(RUSAGE_CHILDREN) - children};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A running host with its own temporary folder and the program's converter in its application folder.
struct Host {
    Host() : host(ui, temp.path(), app.path()) {
        QFile::link(QStringLiteral(CONVERTER), app.filePath("convert"));
        quorvelle::Quorvelle::setRunning(&host);
    }
    ~Host() { quorvelle::Quorvelle::setRunning(nullptr); }

    // The effect entry "Import AnimGif"; false when it did not bring the frames in.
    bool importGif(int frames) {
        ui.fileAnswers.push_back(kGif);
        lv::Import_Anim_Gif();
        return host.model().totalFrames() == frames && ui.messages.isEmpty();
    }
    // "Save" in the GIF export dialog: one delay for all frames (the one-shot export) or a delay per frame.
    bool exportGif(bool oneShot) {
        auto d = std::make_unique<lv::frmSave2AnimGif>();
        d->chkGlobalDelay->setChecked(oneShot);
        d->txtDelay->setText("7");
        ui.fileAnswers.push_back(temp.filePath("out.gif"));
        d->cmdSave->click();
        const bool ok = ui.messages.isEmpty() && QFile::exists(temp.filePath("out.gif"));
        QFile::remove(temp.filePath("out.gif"));
        ui.clear();
        return ok;
    }

    QTemporaryDir temp, app;
    quorvelle::ScriptedUi ui;
    quorvelle::Quorvelle host;
};

void BM_Import_Anim_Gif(benchmark::State& state) {
    Host h;
    quorvelle::HostWindow window(h.host);
    std::vector<double> imports, opens;
    bool ok = true;
    for (auto _ : state) {
        opens.push_back(seconds([&] { ok = window.openFile(kGif) && ok; }));
        release(h.host);
        const double t = seconds([&] { ok = h.importGif(783) && ok; });
        imports.push_back(t);
        state.SetIterationTime(t);
        release(h.host);
    }
    state.counters["x_host_open"] = median(imports) / median(opens);
    state.counters["host_open_s"] = median(opens);
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Import_Anim_Gif)
    ->Name("Import_Anim_Gif/real-anim-783")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(kRounds);

void BM_Export_783(benchmark::State& state) {
    const bool oneShot = state.range(0) == 1;
    Host h;
    std::vector<double> imports, exports, own, children;
    bool ok = true;
    for (auto _ : state) {
        imports.push_back(seconds([&] { ok = h.importGif(783) && ok; }));
        const Cost c = cost([&] { ok = h.exportGif(oneShot) && ok; });
        exports.push_back(c.wall);
        own.push_back(c.own);
        children.push_back(c.children);
        state.SetIterationTime(c.wall);
        release(h.host);
    }
    state.counters["x_import"] = median(exports) / median(imports);
    state.counters["import_s"] = median(imports);
    // Processor time: the program's own, and the script's with the converter runs it started.
    state.counters["cpu_own_s"] = median(own);
    state.counters["cpu_children_s"] = median(children);
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Export_783)
    ->Name("Export_Gif_Adjoin/real-anim-783")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(kRounds);
BENCHMARK(BM_Export_783)
    ->Name("Export_Gif_Per_Frame/real-anim-783")
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(kRounds);

// An animation of made-up frames: a smooth field of many colours with a moving band, so that every frame
// differs from the last one over most of its area.
void makeFrames(quorvelle::Quorvelle& host, int width, int height, int frames) {
    host.model().newBuffer(width, height);
    host.model().createAnimAdv(frames, 2);
    for (int f = 0; f < frames; ++f) {
        lv::RgbPlanes p(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                p.R.at(x, y) = static_cast<uint8_t>(x * 255 / std::max(width - 1, 1));
                p.G.at(x, y) = static_cast<uint8_t>(y * 255 / std::max(height - 1, 1));
                p.B.at(x, y) = static_cast<uint8_t>((x + y + 7 * f) * 3);
            }
        host.model().setFrame(quorvelle::Channel::R, std::move(p.R), f);
        host.model().setFrame(quorvelle::Channel::G, std::move(p.G), f);
        host.model().setFrame(quorvelle::Channel::B, std::move(p.B), f);
    }
}

void BM_Export_Made(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int frames = static_cast<int>(state.range(2));
    const bool oneShot = state.range(3) == 1;
    Host h;
    makeFrames(h.host, width, height, frames);
    std::vector<double> times;
    bool ok = true;
    for (auto _ : state) {
        const double t = seconds([&] { ok = h.exportGif(oneShot) && ok; });
        times.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters["ms_per_frame"] = median(times) * 1000 / frames;
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Export_Made)
    ->Name("Export_Gif_Adjoin/made")
    ->ArgNames({"w", "h", "frames", "one_shot"})
    ->Args({640, 480, 100, 1})
    ->Args({20, 10, 12, 1})
    ->Args({8, 8, 1001, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK(BM_Export_Made)
    ->Name("Export_Gif_Per_Frame/made")
    ->ArgNames({"w", "h", "frames", "one_shot"})
    ->Args({640, 480, 100, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lv::keepPlanesInHeap();  // as the program does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
