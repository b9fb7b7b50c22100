// A child process for the memory tests: the program's two windows on Qt's offscreen platform, the host holding an
// animation of its own, and one entry reading a GIF whose frames are 1 x 1 pixels at (i, 0) in the colour of index 1
// over a screen of the colour of index 0, every frame drawn over the one before:
//   gif_memory_probe cap  ENTRY GIF HEADROOM   with an address-space cap of HEADROOM bytes over what it has mapped
//   gif_memory_probe peak ENTRY GIF            the peak memory of the entry against the guard's figure
// ENTRY is "import" ("Import AnimGif"), "open" ("Open AnimGif"), "file" (the host's File > Open) or "swap" (its
// Open into Swap Buffer, which with "file" reads any picture, not only a GIF). What it finds
// is one line of key=value fields on standard output; an exception out of an event handler, a crash or a hang
// shows as a process that does not end normally.
#include "gif/FreeMemory.h"
#include "panel/Dispatch.h"
#include "panel/PanelTable.h"
#include "support/ProbeProgram.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

using quorvelle::Channel;

// The host's own animation before the entry: 3 frames of 40 x 30, frame i grey 10 * i + 1, named "before.gif".
void holdOwnAnimation(quorvelle::Quorvelle& host) {
    quorvelle::Model& m = host.model();
    m.newBuffer(40, 30);
    m.createAnim(3);
    for (int i = 0; i < 3; ++i) {
        const auto v = static_cast<uint8_t>(10 * i + 1);
        m.setFrame(lv::RgbPlanes(40, 30, v, v, v), i);
    }
    m.gotoFrame(1);
    host.setPictureName(QStringLiteral("before.gif"));
    host.workSaved();
}

bool holdsOwnAnimation(quorvelle::Quorvelle& host) {
    const quorvelle::Model& m = host.model();
    if (m.width() != 40 || m.height() != 30 || m.totalFrames() != 3 || m.currentFrame() != 1) return false;
    for (int i = 0; i < 3; ++i) {
        const auto v = static_cast<uint8_t>(10 * i + 1);
        if (!(m.frameRef(i) == lv::RgbPlanes(40, 30, v, v, v))) return false;
    }
    return host.pictureName() == QStringLiteral("before.gif");
}

// The host's frames that hold what the file's frame of the same number shows: its 1 x 1 pixel at (i, 0) drawn.
int framesOfTheFile(quorvelle::Quorvelle& host, QRgb drawn) {
    const quorvelle::Model& m = host.model();
    int read = 0;
    for (int i = 0; i < m.totalFrames() && i <= m.width(); ++i) {
        const lv::RgbPlanes& f = m.frameRef(i);
        read += qRgb(f.R.at(i, 0), f.G.at(i, 0), f.B.at(i, 0)) == drawn;
    }
    return read;
}

// Runs the entry as a user's command runs; `limit` is put in place once it is queued.
void runEntry(const QString& entry, lvtest::ProbeProgram& probe, const std::function<void()>& limit = {}) {
    probe.run(
        [&] {
            if (entry == QLatin1String("import")) {
                probe.windows->panel().runRow(*lv::findRow(QStringLiteral("Import AnimGif")), false);
            } else if (entry == QLatin1String("open")) {
                probe.windows->panel().menuImportAnimGif->trigger();
            } else {
                probe.hostFileMenu(entry == QLatin1String("swap") ? QStringLiteral("Open into &Swap Buffer...")
                                                                  : QStringLiteral("&Open..."));
            }
        },
        limit);
}

QString shown(const QLabel& view) {
    const QPixmap pm = view.pixmap();
    return pm.isNull() ? QStringLiteral("none") : QStringLiteral("%1x%2").arg(pm.width()).arg(pm.height());
}

// The figure the guard weighs the file's reading at, from its refusal with no memory free.
lv::FreeMemory nothingFree() { return {1, false}; }
uint64_t guardsFigure(const QString& entry, lvtest::ProbeProgram& probe, const QString& gif) {
    quorvelle::ScriptedUi& ui = probe.ui;
    lv::setFreeMemorySource(nothingFree);
    ui.fileAnswers = {gif};
    runEntry(entry, probe);
    lv::setFreeMemorySource(nullptr);
    const QRegularExpression needs(QStringLiteral("which needs ([0-9.]+) (KB|MB|GB) of memory"));
    const QRegularExpressionMatch m = needs.match(ui.messages.value(0));
    const double unit = m.captured(2) == "GB" ? 1e9 : m.captured(2) == "MB" ? 1e6 : 1e3;
    ui.clear();
    return static_cast<uint64_t>(m.captured(1).toDouble() * unit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s cap|peak import|open|file|swap GIF [HEADROOM]\n", argv[0]);
        return 2;
    }
    const QString mode = argv[1], entry = argv[2], gif = argv[3];
    const uint64_t headroom = argc > 4 ? QByteArray(argv[4]).toULongLong() : 0;
    lvtest::ProbeProgram probe(argc, argv);
    quorvelle::Quorvelle& host = *probe.host;
    quorvelle::ScriptedUi& ui = probe.ui;
    holdOwnAnimation(host);
    probe.windows->hostWindow().refresh();
    QCoreApplication::processEvents();

    QString found;
    if (mode == QLatin1String("cap")) {
        ui.fileAnswers = {gif};
        runEntry(entry, probe, [headroom] { lvtest::capAddressSpace(lvtest::statusBytes("VmSize") + headroom); });
        lvtest::capAddressSpace(RLIM_INFINITY);
    } else {
        const uint64_t figure = guardsFigure(entry, probe, gif);
        const bool cleared = lvtest::resetPeak();
        const uint64_t before = lvtest::statusBytes("VmRSS");
        ui.fileAnswers = {gif};
        runEntry(entry, probe);
        // Without the fresh start the high-water mark is still the import's: the windows' start took far less.
        const uint64_t peak = lvtest::statusBytes("VmHWM") - before;
        found = QStringLiteral("figure=%1 peak=%2 cleared=%3 ").arg(figure).arg(peak).arg(cleared);
    }
    // Kept: the animation, its current frame, its name and the window's title as they were.
    const bool kept = holdsOwnAnimation(host) &&
                      probe.windows->hostWindow().windowTitle() == QStringLiteral("Quorvelle - before.gif");
    found += QStringLiteral("kept=%1 frames=%2 read=%3 shown=%4 messages=%5")
                 .arg(kept)
                 .arg(host.model().totalFrames())
                 .arg(kept ? 0 : framesOfTheFile(host, qRgb(255, 0, 0)))
                 .arg(shown(*probe.windows->hostWindow().pictureView()),
                      ui.messages.join(QStringLiteral(" | ")).replace('\n', ' '));
    std::printf("%s\n", found.toUtf8().constData());
    std::fflush(stdout);
    return ui.starved ? 3 : 0;
}
