// The import of real-anim-783.gif (783 optimised frames of 640 x 421) through the real converter, beside the
// converter's work alone: one pass that coalesces every frame at once (under Debian's resource policy it
// runs out of pixel cache and loses the frames from 585 on), and the split in runs that the import uses.
#include "exchange/ConverterScript.h"
#include "exchange/ImportGif.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kGif = QStringLiteral(EXCHANGE_DATA "/real-anim-783.gif");

int frameFiles(const QString& dir) {
    return static_cast<int>(QDir(dir).entryList({"gif_frame-*.bmp"}, QDir::Files).size());
}

void BM_ConverterOnePass_783(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start("/usr/bin/convert", {kGif, "-coalesce", "+repage", "-alpha", "off", "-compress", "none",
                                     "BMP3:gif_frame-%d.bmp"});
        p.waitForFinished(-1);
        state.counters["exit"] = p.exitCode();
    }
}
BENCHMARK(BM_ConverterOnePass_783)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ConverterInRuns_783(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        QFile::copy(kGif, dir.filePath("temp_anim.gif"));
        lv::ConverterScript split(dir.path(), "GifImport02.sh");
        for (const QString& line : lv::splitLines(783, lv::splitRun(640, 421))) split.addLine(line);
        split.start("/usr/bin/convert");
        state.counters["ok"] = split.finish();
        state.counters["frames"] = frameFiles(dir.path());
    }
}
BENCHMARK(BM_ConverterInRuns_783)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Import_Anim_Gif_783(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir temp, app;
        QFile::link("/usr/bin/convert", app.filePath("convert"));
        quorvelle::ScriptedUi ui;
        quorvelle::Quorvelle host(ui, temp.path(), app.path());
        quorvelle::Quorvelle::setRunning(&host);
        ui.fileAnswers.push_back(kGif);
        lv::Import_Anim_Gif();
        state.counters["frames"] = host.model().totalFrames();
        quorvelle::Quorvelle::setRunning(nullptr);
    }
}
BENCHMARK(BM_Import_Anim_Gif_783)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
