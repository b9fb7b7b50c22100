// The animation exchange as a user meets it, through the panel's own entries and dialogs with the converter
// the build puts beside the program:
//   - Import_Anim_Gif of real-anim-783.gif (783 optimised frames of 640 x 421), against the host's own File >
//     Open of the same file and against a plain giflib decode of it, every frame composed into one canvas, in
//     the same round: x_host_open is the import's median time over the open's, x_decode over the plain
//     decode's;
//   - the one-shot and the per-frame GIF export of those 783 frames, both in each round with the import that
//     brought them in: x_import is an export's median time over the import's; the per-frame export's
//     processor time (the program's and its children's) and its file's size are given against the one-shot's
//     (cpu_vs_one_shot, size_vs_one_shot);
//   - exports of made-up animations, in ms per frame: 100 frames of 640 x 480 zooming into the Mandelbrot set,
//     with thousands of colours each (the converter reduces every frame to 256; psnr_db is the mean over the
//     frames of each one's PSNR as the GIF shows it), 12 frames of 20 x 10, 1001 frames of 8 x 8, and 24 frames
//     of a photo-like picture of grain and soft colour in which a small patch moves (about 500 pixels differ
//     between neighbours), whose file is weighed against FFmpeg's two passes (palettegen, then paletteuse,
//     with their defaults) over the same frames: size_vs_ffmpeg, beside FFmpeg's own ffmpeg_psnr_db; and the
//     few-colour kinds users make most: 30 frames of 64 x 64 pixel art (8 colours), 12 of a 16 x 16 icon (16),
//     40 of a 640 x 480 flat cartoon with a sprite hopping (9) and 40 of a text listing scrolling;
//   - the per-frame export of the 783 frames with the transparent colour ticked, its size against the one-shot's;
//   - the per-frame export of a still of many colours with a soft ball crossing it against the one-shot export
//     of the same frames: size_vs_one_shot;
//   - the per-frame export's time a frame at 60 and at 240 frames of the Mandelbrot zoom and of a noise of 64
//     colours, in turns: growth_x;
//   - each exported GIF's size over what gifsicle -O3 makes of that very file, losslessly: size_vs_optimised.
// A counter that needs gifsicle or FFmpeg is left out where the tool is not installed (scripts/bench installs
// both).
// Every round is one whole run of each step; the reported time is the median round's. Each step starts with
// the host holding a small picture and the memory the last one freed given back to the system, so that no
// step finds the pages another one touched. The allocator keeps freed planes as the program sets it. Processor
// time varies far less than wall time on a shared machine.
#include "core/Allocator.h"
#include "exchange/ImportGif.h"
#include "exchange/frmSave2AnimGif.h"
#include "quorvelle/HostWindow.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"
#include "support/FewColourFrames.h"
#include "support/ManyColourFrames.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <gif_lib.h>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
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

// Runs a tool to its end; whether it succeeded.
bool runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// What gifsicle -O3 makes of the GIF, in bytes; 0 where gifsicle is not installed or fails.
qint64 optimisedSize(const QString& gif) {
    const QString gifsicle = QStandardPaths::findExecutable(QStringLiteral("gifsicle"));
    if (gifsicle.isEmpty()) return 0;
    const QString out = gif + QStringLiteral(".O3.gif");
    const qint64 size = runTool(gifsicle, {"--no-warnings", "-O3", gif, "-o", out}) ? QFileInfo(out).size() : 0;
    QFile::remove(out);
    return size;
}

// size_vs_optimised: the GIF's size over gifsicle's, where gifsicle is there; both sizes in bytes beside it.
void sizeVsOptimised(benchmark::State& state, const QString& gif) {
    const qint64 size = QFileInfo(gif).size();
    state.counters["bytes"] = static_cast<double>(size);
    if (const qint64 optimised = optimisedSize(gif); optimised > 0) {
        state.counters["optimised_bytes"] = static_cast<double>(optimised);
        state.counters["size_vs_optimised"] = static_cast<double>(size) / static_cast<double>(optimised);
    }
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
        host.workSaved();  // nothing held is worth a question before the import
        ui.fileAnswers.push_back(kGif);
        lv::Import_Anim_Gif();
        return host.model().totalFrames() == frames && ui.messages.isEmpty();
    }
    // "Save" in the GIF export dialog: one delay for all frames (the one-shot export) or a delay per frame,
    // with the transparent colour ticked or not; `written` sees the file before it goes.
    bool exportGif(bool oneShot, const std::function<void(const QString&)>& written = {}, bool transparent = false) {
        auto d = std::make_unique<lv::frmSave2AnimGif>();
        d->chkGlobalDelay->setChecked(oneShot);
        d->chkGifTransparent->setChecked(transparent);
        d->txtDelay->setText("7");
        ui.fileAnswers.push_back(temp.filePath("out.gif"));
        d->cmdSave->click();
        const bool ok = ui.messages.isEmpty() && QFile::exists(temp.filePath("out.gif"));
        if (ok && written) written(temp.filePath("out.gif"));
        QFile::remove(temp.filePath("out.gif"));
        ui.clear();
        return ok;
    }

    QTemporaryDir temp, app;
    quorvelle::ScriptedUi ui;
    quorvelle::Quorvelle host;
};

// The frames of the GIF decoded with giflib and composed into one canvas of 8-bit red, green and blue planes, as
// they come: transparent pixels leave the canvas, a frame of disposal 2 is cleared to the background colour and
// one of disposal 3 gives back what it covered. Nothing is kept of a frame once the next is drawn. The number of
// frames, 0 when the file does not read.
int plainDecode(const QString& path) {
    int error = 0;
    GifFileType* g = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!g) return 0;
    const int W = g->SWidth, H = g->SHeight;
    std::vector<uint8_t> canvas(3 * static_cast<size_t>(W) * H), covered, line;
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } last;
    int frames = 0, disposal = 0, lastDisposal = 0, transparent = NO_TRANSPARENT_COLOR;
    uint8_t background[3] = {};
    for (GifRecordType type; DGifGetRecordType(g, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE;) {
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(g, &code, &block) == GIF_ERROR) break;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                DGifExtensionToGCB(block[0], block + 1, &control);
                disposal = control.DisposalMode;
                transparent = control.TransparentColor;
            }
            while (block)
                if (DGifGetExtensionNext(g, &block) == GIF_ERROR) break;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(g) == GIF_ERROR) break;
        // What the frame before asked for once it had been shown.
        for (int c = 0; c < 3; ++c)
            for (int y = last.y0; y < last.y1; ++y) {
                uint8_t* row = canvas.data() + (static_cast<size_t>(c) * H + y) * W;
                if (lastDisposal == DISPOSE_BACKGROUND) std::fill(row + last.x0, row + last.x1, background[c]);
                if (lastDisposal == DISPOSE_PREVIOUS)
                    std::copy_n(covered.data() + ((static_cast<size_t>(c) * H + y) * W) + last.x0, last.x1 - last.x0,
                                row + last.x0);
            }
        const GifImageDesc& d = g->Image;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : g->SColorMap;
        if (g->SColorMap && g->SBackGroundColor < g->SColorMap->ColorCount) {
            const GifColorType& b = g->SColorMap->Colors[g->SBackGroundColor];
            background[0] = b.Red, background[1] = b.Green, background[2] = b.Blue;
        }
        last = {std::min(d.Left, W), std::min(d.Top, H), std::min(d.Left + d.Width, W), std::min(d.Top + d.Height, H)};
        lastDisposal = disposal;
        if (disposal == DISPOSE_PREVIOUS) covered = canvas;
        line.resize(static_cast<size_t>(d.Width));
        std::vector<int> rows;
        for (int y = 0; y < d.Height; ++y) rows.push_back(y);
        if (d.Interlace) {
            rows.clear();
            for (const auto& [start, step] : {std::pair(0, 8), std::pair(4, 8), std::pair(2, 4), std::pair(1, 2)})
                for (int y = start; y < d.Height; y += step) rows.push_back(y);
        }
        bool whole = true;
        for (int r : rows) {
            if (DGifGetLine(g, line.data(), d.Width) == GIF_ERROR) {
                whole = false;
                break;
            }
            const int y = d.Top + r;
            if (y >= H || !map) continue;
            for (int x = last.x0; x < last.x1; ++x) {
                const int i = line[static_cast<size_t>(x - d.Left)];
                if (i == transparent || i >= map->ColorCount) continue;
                const size_t at = static_cast<size_t>(y) * W + x, plane = static_cast<size_t>(W) * H;
                canvas[at] = map->Colors[i].Red;
                canvas[plane + at] = map->Colors[i].Green;
                canvas[2 * plane + at] = map->Colors[i].Blue;
            }
        }
        if (!whole) break;
        ++frames;
        disposal = 0;
    }
    DGifCloseFile(g, &error);
    return frames;
}

void BM_Import_Anim_Gif(benchmark::State& state) {
    Host h;
    quorvelle::HostWindow window(h.host);
    std::vector<double> imports, opens, decodes;
    bool ok = true;
    for (auto _ : state) {
        opens.push_back(seconds([&] { ok = window.openFile(kGif) && ok; }));
        release(h.host);
        decodes.push_back(seconds([&] { ok = plainDecode(kGif) == 783 && ok; }));
        release(h.host);
        const double t = seconds([&] { ok = h.importGif(783) && ok; });
        imports.push_back(t);
        state.SetIterationTime(t);
        release(h.host);
    }
    state.counters["x_host_open"] = median(imports) / median(opens);
    state.counters["host_open_s"] = median(opens);
    state.counters["x_decode"] = median(imports) / median(decodes);
    state.counters["plain_decode_s"] = median(decodes);
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Import_Anim_Gif)
    ->Name("Import_Anim_Gif/real-anim-783")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(kRounds);

void BM_Export_783(benchmark::State& state) {
    Host h;
    struct Export {
        std::vector<double> wall, cpu, own;
        qint64 size = 0;
    } oneShot, perFrame;
    std::vector<double> imports;
    bool ok = true;
    const QString kept = h.temp.filePath("one-shot.gif");
    const auto run = [&](bool one, Export& e) {
        const Cost c = cost([&] {
            ok = h.exportGif(one, [&](const QString& out) {
                e.size = QFileInfo(out).size();
                if (one) {
                    QFile::remove(kept);
                    QFile::copy(out, kept);
                }
            }) && ok;
        });
        e.wall.push_back(c.wall);
        e.cpu.push_back(c.own + c.children);
        e.own.push_back(c.own);
        return c.wall;
    };
    for (auto _ : state) {
        imports.push_back(seconds([&] { ok = h.importGif(783) && ok; }));
        const double wall = run(true, oneShot) + run(false, perFrame);
        state.SetIterationTime(wall);
        release(h.host);
    }
    state.counters["import_s"] = median(imports);
    state.counters["one_shot_s"] = median(oneShot.wall);
    state.counters["per_frame_s"] = median(perFrame.wall);
    state.counters["one_shot_x_import"] = median(oneShot.wall) / median(imports);
    state.counters["x_import"] = median(perFrame.wall) / median(imports);
    // Processor time: the program's own, and the script's with the converter runs it started.
    state.counters["one_shot_cpu_s"] = median(oneShot.cpu);
    state.counters["per_frame_cpu_s"] = median(perFrame.cpu);
    state.counters["per_frame_cpu_own_s"] = median(perFrame.own);  // the program's part
    state.counters["cpu_vs_one_shot"] = median(perFrame.cpu) / median(oneShot.cpu);
    state.counters["size_vs_one_shot"] = static_cast<double>(perFrame.size) / static_cast<double>(oneShot.size);
    sizeVsOptimised(state, kept);  // the one-shot export's file
    state.counters["ok"] = ok;
}
// Both exports of the same frames in each round; the time is theirs together.
BENCHMARK(BM_Export_783)
    ->Name("Export_Gif/real-anim-783")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(kRounds);

// The per-frame export with the transparent colour ticked (the host's primary colour, black) of the 783 frames:
// its size against the one-shot's of the same frames and against what gifsicle -O3 makes of it.
void BM_Export_783_Transparent(benchmark::State& state) {
    Host h;
    bool ok = h.importGif(783);
    qint64 oneShot = 0, size = 0;
    ok = h.exportGif(true, [&](const QString& out) { oneShot = QFileInfo(out).size(); }) && ok;
    const QString kept = h.temp.filePath("transparent.gif");
    std::vector<double> times;
    for (auto _ : state) {
        QFile::remove(kept);
        const double t = seconds([&] {
            ok = h.exportGif(false, [&](const QString& out) { QFile::copy(out, kept); }, true) && ok;
        });
        times.push_back(t);
        state.SetIterationTime(t);
    }
    size = QFileInfo(kept).size();
    state.counters["per_frame_s"] = median(times);
    state.counters["size_bytes"] = static_cast<double>(size);
    state.counters["size_vs_one_shot"] = static_cast<double>(size) / static_cast<double>(std::max<qint64>(oneShot, 1));
    sizeVsOptimised(state, kept);
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Export_783_Transparent)
    ->Name("Export_Gif_Per_Frame_Transparent/real-anim-783")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(kRounds);

// A photo-like picture: soft colour over a grain that differs from pixel to pixel (thousands of colours), in
// which a 16 x 16 patch, lighter and of a grain of its own, moves 16 pixels a frame along a row.
QImage photoLikeFrame(int width, int height, int frame) {
    const auto grain = [](uint32_t x, uint32_t y, uint32_t k) {
        uint32_t v = x * 73856093u ^ y * 19349663u ^ k * 83492791u;
        v ^= v >> 13;
        v *= 0x5bd1e995u;
        v ^= v >> 15;
        return static_cast<int>(v % 13) - 6;
    };
    const int px = (16 * frame) % std::max(width - 16, 1), py = height / 3;
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool patch = x >= px && x < px + 16 && y >= py && y < py + 16;
            const int n = grain(static_cast<uint32_t>(x), static_cast<uint32_t>(y), patch ? frame + 1 : 0) +
                          (patch ? 24 : 0);
            const auto c = [n](double v) { return std::clamp(static_cast<int>(std::lround(v)) + n, 0, 255); };
            img.setPixel(x, y, qRgb(c(120 + 70 * std::sin(x / 41.0) + 30 * std::cos(y / 29.0 + x / 97.0)),
                                    c(110 + 60 * std::cos(y / 37.0) + 35 * std::sin((x + y) / 53.0)),
                                    c(100 + 50 * std::sin((x - y) / 61.0) + 40 * std::cos(x / 23.0 + y / 71.0))));
        }
    return img;
}

// A still of many colours (soft gradients, a faint grain) with a soft-edged ball crossing it from left to right
// over the frames.
QImage ballFrame(int width, int height, int frame, int frames) {
    const double radius = height / 6.0, cx = radius + (width - 2 * radius) * frame / std::max(frames - 1, 1),
                 cy = height / 2.0;
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int grain = static_cast<int>((static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) >> 13) % 5) - 2;
            double r = 90 + 80 * std::sin(x / 57.0) + 40 * std::cos(y / 31.0) + grain;
            double g = 100 + 70 * std::cos((x + y) / 73.0) + 30 * std::sin(y / 19.0) + grain;
            double b = 120 + 60 * std::sin((x - 2 * y) / 89.0) + grain;
            // The ball: lit from the upper left, its edge blended into the still over a few pixels.
            const double d = std::hypot(x - cx, y - cy), cover = std::clamp((radius - d) / 4.0, 0.0, 1.0);
            if (cover > 0) {
                const double lit = std::hypot(x - cx + radius / 3, y - cy + radius / 3) / radius;
                const double light = std::clamp(1.2 - lit, 0.2, 1.0);
                r += cover * (250 * light - r);
                g += cover * (120 * light - g);
                b += cover * (40 * light - b);
            }
            const auto c = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
            img.setPixel(x, y, qRgb(c(r), c(g), c(b)));
        }
    return img;
}

// Pixels of 64 colours that differ from frame to frame everywhere: every frame is written whole and codes
// poorly, so that the output grows fast while each frame costs little to convert.
QImage noiseFrame(int width, int height, int frame) {
    QImage img(width, height, QImage::Format_RGB32);
    uint32_t v = 2166136261u ^ static_cast<uint32_t>(frame) * 16777619u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            v ^= v << 13;
            v ^= v >> 17;
            v ^= v << 5;
            const int k = static_cast<int>(v & 63);
            img.setPixel(x, y, qRgb(k * 4, 255 - k * 4, (k * 37) & 255));
        }
    return img;
}

enum Made { Mandelbrot, PhotoLike, PixelArt, Icon, Cartoon, ScrollingText, Ball, Noise };

QImage madeFrame(Made set, int width, int height, int frame, int frames) {
    switch (set) {
    case PhotoLike: return photoLikeFrame(width, height, frame);
    case PixelArt: return lvtest::pixelArtFrame(width, height, frame);
    case Icon: return lvtest::iconFrame(width, height, frame);
    case Cartoon: return lvtest::cartoonFrame(width, height, frame);
    case ScrollingText: return lvtest::scrollingTextFrame(width, height, frame);
    case Ball: return ballFrame(width, height, frame, frames);
    case Noise: return noiseFrame(width, height, frame);
    case Mandelbrot: break;
    }
    return lvtest::mandelbrotFrame(width, height, frame);
}

// Made-up frames, made once for each set, size and count.
const std::vector<QImage>& madeFrames(Made set, int width, int height, int frames) {
    static std::map<std::array<int, 4>, std::vector<QImage>> made;
    std::vector<QImage>& all = made[{set, width, height, frames}];
    if (all.empty())
        for (int f = 0; f < frames; ++f) all.push_back(madeFrame(set, width, height, f, frames));
    return all;
}

void putFrames(quorvelle::Quorvelle& host, const std::vector<QImage>& frames) {
    const int width = frames.front().width(), height = frames.front().height();
    host.model().newBuffer(width, height);
    host.model().createAnimAdv(static_cast<int>(frames.size()), 2);
    for (size_t f = 0; f < frames.size(); ++f) {
        lv::RgbPlanes p(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb c = frames[f].pixel(x, y);
                p.R.at(x, y) = static_cast<uint8_t>(qRed(c));
                p.G.at(x, y) = static_cast<uint8_t>(qGreen(c));
                p.B.at(x, y) = static_cast<uint8_t>(qBlue(c));
            }
        const int i = static_cast<int>(f);
        host.model().setFrame(quorvelle::Channel::R, std::move(p.R), i);
        host.model().setFrame(quorvelle::Channel::G, std::move(p.G), i);
        host.model().setFrame(quorvelle::Channel::B, std::move(p.B), i);
    }
}

// The frames of a GIF as a reader shows them.
std::vector<QImage> shownFrames(const QString& path) {
    std::vector<QImage> frames;
    QImageReader r(path);
    for (QImage f; r.read(&f);) frames.push_back(f.convertToFormat(QImage::Format_RGB32));
    return frames;
}

// FFmpeg's GIF of the frames in two passes with their defaults: a palette for all of them (palettegen), then
// the frames mapped to it (paletteuse). Its path in dir, empty where FFmpeg is not installed or fails.
QString ffmpegGif(const std::vector<QImage>& frames, const QString& dir) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return {};
    for (size_t f = 0; f < frames.size(); ++f)
        if (!frames[f].save(dir + QStringLiteral("/ff%1.png").arg(f, 4, 10, QChar(u'0')))) return {};
    const QString in = dir + "/ff%04d.png", palette = dir + "/ff-palette.png", out = dir + "/ff.gif";
    const QStringList quiet = {"-v", "error", "-y"};
    if (!runTool(ffmpeg, quiet + QStringList{"-i", in, "-vf", "palettegen", palette}) ||
        !runTool(ffmpeg, quiet + QStringList{"-i", in, "-i", palette, "-lavfi", "paletteuse", out}))
        return {};
    return out;
}

void BM_Export_Made(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int frames = static_cast<int>(state.range(2));
    const bool oneShot = state.range(3) == 1;
    const auto set = static_cast<Made>(state.range(4));
    Host h;
    const std::vector<QImage>& sources = madeFrames(set, width, height, frames);
    putFrames(h.host, sources);
    std::vector<double> times;
    double psnr = 0;
    bool ok = true;
    const QString kept = h.temp.filePath("measured.gif");
    for (auto _ : state) {
        QFile::remove(kept);  // the last round's stays to be weighed
        const double t = seconds([&] {
            ok = h.exportGif(oneShot, [&](const QString& out) { QFile::rename(out, kept); }) && ok;
        });
        times.push_back(t);
        state.SetIterationTime(t);
        const std::vector<QImage> shown = shownFrames(kept);
        ok = ok && shown.size() == sources.size();
        if (ok) psnr = lvtest::meanPsnr(shown, sources);
    }
    state.counters["ms_per_frame"] = median(times) * 1000 / frames;
    state.counters["psnr_db"] = psnr;
    sizeVsOptimised(state, kept);
    if (set == PhotoLike)
        if (const QString ff = ffmpegGif(sources, h.temp.path()); !ff.isEmpty()) {
            state.counters["size_vs_ffmpeg"] =
                static_cast<double>(QFileInfo(kept).size()) / static_cast<double>(QFileInfo(ff).size());
            const std::vector<QImage> theirs = shownFrames(ff);
            if (theirs.size() == sources.size()) state.counters["ffmpeg_psnr_db"] = lvtest::meanPsnr(theirs, sources);
        }
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Export_Made)
    ->Name("Export_Gif_Adjoin/made")
    ->ArgNames({"w", "h", "frames", "one_shot", "set"})
    ->Args({640, 480, 100, 1, Mandelbrot})
    ->Args({20, 10, 12, 1, Mandelbrot})
    ->Args({8, 8, 1001, 1, Mandelbrot})
    ->Args({320, 240, 24, 1, PhotoLike})
    ->Args({64, 64, 30, 1, PixelArt})
    ->Args({16, 16, 12, 1, Icon})
    ->Args({640, 480, 40, 1, Cartoon})
    ->Args({640, 480, 40, 1, ScrollingText})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK(BM_Export_Made)
    ->Name("Export_Gif_Per_Frame/made")
    ->ArgNames({"w", "h", "frames", "one_shot", "set"})
    ->Args({640, 480, 100, 0, Mandelbrot})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

// The per-frame export of made-up frames against the one-shot export of the same frames, each round both:
// size_vs_one_shot is the per-frame file's size over the one-shot's; psnr_db that of the per-frame file.
void BM_Per_Frame_Vs_One_Shot(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int frames = static_cast<int>(state.range(2));
    const auto set = static_cast<Made>(state.range(3));
    Host h;
    const std::vector<QImage>& sources = madeFrames(set, width, height, frames);
    putFrames(h.host, sources);
    std::vector<double> times;
    qint64 perFrame = 0, oneShot = 0;
    double psnr = 0, oneShotPsnr = 0;
    bool ok = true;
    const QString kept = h.temp.filePath("measured.gif");
    const auto weigh = [&](const QString& out, qint64& size, double& p) {
        size = QFileInfo(out).size();
        const std::vector<QImage> shown = shownFrames(out);
        ok = ok && shown.size() == sources.size();
        if (ok) p = lvtest::meanPsnr(shown, sources);
    };
    for (auto _ : state) {
        ok = h.exportGif(true, [&](const QString& out) { weigh(out, oneShot, oneShotPsnr); }) && ok;
        QFile::remove(kept);
        const double t = seconds([&] {
            ok = h.exportGif(false, [&](const QString& out) { QFile::copy(out, kept); }) && ok;
        });
        times.push_back(t);
        state.SetIterationTime(t);
        weigh(kept, perFrame, psnr);
    }
    state.counters["ms_per_frame"] = median(times) * 1000 / frames;
    state.counters["size_bytes"] = static_cast<double>(perFrame);
    state.counters["one_shot_bytes"] = static_cast<double>(oneShot);
    state.counters["size_vs_one_shot"] =
        static_cast<double>(perFrame) / static_cast<double>(std::max<qint64>(oneShot, 1));
    state.counters["psnr_db"] = psnr;
    state.counters["one_shot_psnr_db"] = oneShotPsnr;
    sizeVsOptimised(state, kept);
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Per_Frame_Vs_One_Shot)
    ->Name("Export_Gif_Per_Frame_Vs_One_Shot/made")
    ->ArgNames({"w", "h", "frames", "set"})
    ->Args({640, 480, 48, Ball})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

// The per-frame export's time a frame as the output grows: the first `frames` of the same made-up frames and
// four times as many, in turns within each round; growth_x is the time a frame of the long export over the
// short one's (medians). The Mandelbrot zoom's frames cost much to reduce; the noise's little, while its
// output grows fastest.
void BM_Per_Frame_Growth(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int frames = static_cast<int>(state.range(2));
    const auto set = static_cast<Made>(state.range(3));
    Host h;
    const std::vector<QImage>& all = madeFrames(set, width, height, 4 * frames);
    const std::vector<QImage> few(all.begin(), all.begin() + frames);
    std::vector<double> shortTimes, longTimes;
    bool ok = true;
    for (auto _ : state) {
        double round = 0;
        for (const std::vector<QImage>* list : {&few, &all}) {
            putFrames(h.host, *list);
            const double t = seconds([&] { ok = h.exportGif(false) && ok; });
            (list == &few ? shortTimes : longTimes).push_back(t * 1000 / static_cast<double>(list->size()));
            round += t;
            release(h.host);
        }
        state.SetIterationTime(round);
    }
    state.counters["ms_per_frame_short"] = median(shortTimes);
    state.counters["ms_per_frame_long"] = median(longTimes);
    state.counters["growth_x"] = median(longTimes) / median(shortTimes);
    state.counters["ok"] = ok;
}
BENCHMARK(BM_Per_Frame_Growth)
    ->Name("Export_Gif_Per_Frame_Growth/made")
    ->ArgNames({"w", "h", "frames", "set"})
    ->Args({640, 480, 60, Mandelbrot})
    ->Args({640, 480, 60, Noise})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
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
