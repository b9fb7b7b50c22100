/*
 * Keeps one host alive for every fuzz input. startUp builds a process-wide Running record holding
 * the run's own folders, an offscreen QApplication, the scripted boxes and the host, and registers
 * the host as running. The accessors below all dereference that record, so startUp must come
 * first. Each input then starts from resetHost, is written into the temp folder by putFile, and is
 * judged by checkRead, which compares hostState snapshots. savedAnimations and newAnimation build
 * starting files and the states the readers should leave.
 */
#include "support/FuzzHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>

namespace lvfuzz {

namespace {

struct Running {
    // Qt keeps the arguments for its whole life; it gets the program's name alone, never the fuzzer's flags.
    int argc = 1;
    char name[16] = "reader fuzzer";
    char* argv[2] = {name, nullptr};
    // Running is never deleted, so these folders are removed by the atexit handler in startUp
    // rather than by their destructors.
    QTemporaryDir home, temp;
    std::unique_ptr<QApplication> app;
    quorvelle::ScriptedUi ui;
    std::unique_ptr<quorvelle::Quorvelle> host;
    std::function<std::vector<QByteArray>()> makeStartingFiles;
};
// Null until startUp; every accessor here dereferences it unchecked.
Running* running = nullptr;

// Planes that tell every frame, channel and pixel apart.
lv::ColorPlane filled(int32_t W, int32_t H, int start) {
    lv::ColorPlane p(W, H);
    // The cast wraps modulo 256. Start 1 gives 1, 8, 15, ... and because 7 is odd, any 256 bytes
    // in a row all differ.
    for (size_t i = 0; i < p.size(); ++i) p.data()[i] = static_cast<uint8_t>(start + 7 * i);
    return p;
}
lv::RgbPlanes filledRgb(int32_t W, int32_t H, int start) {
    lv::RgbPlanes p;
    p.R = filled(W, H, start);
    // G and B start one and two above R, so the same pixel differs between channels.
    p.G = filled(W, H, start + 1);
    p.B = filled(W, H, start + 2);
    return p;
}

}  // namespace

void startUp(int* argc, char*** argv, std::function<std::vector<QByteArray>()> makeStartingFiles) {
    // This is set before the QApplication is built below, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    running = new Running;  // lives as long as the fuzzer
    // Qt's own statics are gone by the time the program ends, so only the folders are removed then, without Qt.
    static const std::string folders[] = {running->home.path().toStdString(), running->temp.path().toStdString()};
    std::atexit([] {
        for (const std::string& f : folders) std::filesystem::remove_all(f);
    });
    // Whatever Qt stores per user lands in a folder of the run, never the user's.
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(var, (running->home.path() + "/" + var).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", running->home.path().toLocal8Bit());  // a folder of mode 0700, as Qt wants
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, running->home.path());
    // Qt keeps argc by reference, which is why it is a member of the record that is never freed.
    running->app = std::make_unique<QApplication>(running->argc, running->argv);
    running->host = std::make_unique<quorvelle::Quorvelle>(running->ui, running->temp.path(), running->temp.path());
    quorvelle::Quorvelle::setRunning(running->host.get());
    // This is stored before the corpus loop, which reaches it through startingFiles.
    running->makeStartingFiles = std::move(makeStartingFiles);

    const char* flag = "--write-corpus=";
    for (int i = 1; i < *argc; ++i) {
        // This is a prefix match: "--write-corpus=seeds" leaves "seeds" as the folder.
        if (std::strncmp((*argv)[i], flag, std::strlen(flag)) != 0) continue;
        const QString dir = QString::fromLocal8Bit((*argv)[i] + std::strlen(flag));
        QDir().mkpath(dir);
        const std::vector<QByteArray> files = startingFiles();
        for (size_t n = 0; n < files.size(); ++n) {
            QFile f(dir + "/" + QString::number(n));
            check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(files[n]) == files[n].size(),
                  "starting file not written");
        }
        std::printf("%zu starting files written to %s\n", files.size(), qPrintable(dir));
        // exit runs the atexit handler, so the run's folders go too. Only the first matching flag
        // is acted on.
        std::exit(0);
    }
}

// The writers run anew on every call.
std::vector<QByteArray> startingFiles() { return running->makeStartingFiles(); }

quorvelle::Quorvelle& host() { return *running->host; }
quorvelle::ScriptedUi& ui() { return running->ui; }
QString tempPath(const QString& name) { return running->temp.path() + "/" + name; }

// Truncate keeps a shorter input from leaving the tail of a longer, earlier one.
void putFile(const QString& name, const uint8_t* data, size_t size) {
    QFile f(tempPath(name));
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    check(f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size),
          "cannot write the input file");
}

void removeFile(const QString& name) { QFile::remove(tempPath(name)); }

// The file is removed after reading, so the next input's writer cannot find a stale one. A missing
// file aborts through check.
QByteArray takeFile(const QString& name) {
    QFile f(tempPath(name));
    check(f.open(QIODevice::ReadOnly), "a file our writer should have made is missing");
    const QByteArray b = f.readAll();
    f.close();
    f.remove();
    return b;
}

void resetHost() {
    quorvelle::Model& m = host().model();
    std::vector<lv::RgbPlanes> frames;
    // Starts of 1, 41 and 81, each plus 0, 1 and 2 per channel, give nine planes that each begin
    // differently.
    for (int i = 0; i < 3; ++i) frames.push_back(filledRgb(2, 1, 40 * i + 1));
    m.load(frames.front(), frames);
    m.gotoFrame(2);
    m.setAlpha(filled(2, 1, 200));
    // One colour, whose fitting to a new picture's size newBufferSwap knows without scaling it.
    m.setSwapPicture(lv::RgbPlanes(2, 1, 150, 160, 170));
    host().setLocked(false);
    host().setBusyPointer(false);
    host().setProgress(0);
    // This comes after the model changes above, which would otherwise count as unsaved work.
    host().workSaved();  // as a file opened leaves it: an entry that reads a file over it asks nothing
    ui().clear();
}

HostState hostState() {
    const quorvelle::Model& m = host().model();
    HostState s;
    s.W = m.width();
    s.H = m.height();
    s.current = m.currentFrame();
    s.picture = m.current();
    // Every frame is copied, so the defaulted == compares whole animations.
    for (int32_t i = 0; i < m.totalFrames(); ++i) s.frames.push_back(m.frameRef(i));
    s.alpha = m.alpha();
    for (int c = 0; c < 3; ++c) s.swap[c] = m.swap(static_cast<quorvelle::Channel>(c));
    return s;
}

std::vector<QByteArray> savedAnimations(const std::function<QByteArray()>& save) {
    struct Size {
        int32_t W, H;
        int frames;
    };
    std::vector<QByteArray> files;
    // The sizes are 0 x 0 with one frame, 2 x 1 with three frames and 4 x 3 with two. Each starts
    // from resetHost, so the host ends up holding the last one.
    for (const Size s : {Size{0, 0, 1}, Size{2, 1, 3}, Size{4, 3, 2}}) {
        resetHost();
        quorvelle::Model& m = host().model();
        m.newBuffer(s.W, s.H);
        m.createAnim(s.frames);
        for (int i = 0; i < s.frames; ++i) {
            m.gotoFrame(i);
            // Frames start at 1, 31, 61, ..., so each frame's bytes differ.
            m.setCurrent(filledRgb(s.W, s.H, 30 * i + 1));
        }
        files.push_back(save());
    }
    return files;
}

HostState newAnimation(int32_t W, int32_t H, std::vector<lv::RgbPlanes> frames) {
    HostState s;
    s.W = W;
    s.H = H;
    // This copies front() before frames is moved from, so frames must not be empty.
    s.picture = frames.front();
    s.frames = std::move(frames);
    s.alpha = lv::ColorPlane(W, H);
    s.swap = newBufferSwap(W, H);
    return s;
}

lv::RgbPlanes newBufferSwap(int32_t W, int32_t H) {
    // resetHost's swap picture is one colour, which stays that colour fitted to any size that has pixels.
    if (W < 1 || H < 1) return lv::RgbPlanes(W, H);
    return lv::RgbPlanes(W, H, 150, 160, 170);
}

void checkRead(const HostState& before, const std::optional<HostState>& expected, const QString& refusal) {
    // The lock, busy pointer and progress must be given back whether the file was taken or
    // refused.
    check(!host().locked() && !host().busyPointer() && host().progress() == 0, "the host was not given back");
    if (!ui().messages.isEmpty()) {
        // The whole list must equal the refusal alone, so a second box also fails.
        check(ui().messages == QStringList{refusal}, "refused with another message");
        check(!expected, "a sound file was refused");
        check(hostState() == before, "a refused file changed the host");
    } else {
        check(expected.has_value(), "a damaged file was taken");
        check(hostState() == *expected, "the host does not hold what the file holds");
    }
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "reader fault: %s\n", what);
    for (const QString& m : ui().messages) std::fprintf(stderr, "  message box: %s\n", qPrintable(m));
    // abort skips the atexit handler, so the run's folders stay behind.
    std::abort();
}

// There is no bounds check: b must hold offset plus p.size() bytes.
lv::ColorPlane planeAt(const QByteArray& b, qsizetype offset, int32_t W, int32_t H) {
    lv::ColorPlane p(W, H);
    std::memcpy(p.data(), b.constData() + offset, p.size());
    return p;
}

}  // namespace lvfuzz
