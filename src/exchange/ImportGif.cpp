#include "exchange/ImportGif.h"

#include "core/DIB_Commands.h"
#include "core/StoredAnimation.h"
#include "core/RunBracket.h"
#include "exchange/BitmapReader.h"
#include "exchange/ConverterScript.h"
#include "host/HostObject.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <optional>

namespace lv {

namespace {

// Every name an import writes in TempDir.
const QStringList kImportFiles = {"GifImport01.sh", "GifImport02.sh", "temp_anim.gif", "gif_count.txt",
                                  "gif_canvas.miff", "gif_frame*"};

QString framePath(const QString& T, int32_t i) { return T + "/gif_frame-" + QString::number(i) + ".bmp"; }

// One import: the GIF the user chose, split by the converter into frame files in TempDir. However the
// import ends, the run's files go and the progress display is cleared.
class ImportRun {
public:
    explicit ImportRun(HostObject& host) : host_(host) {
        G_ = host.Quo_RequestFile_open("Import animated gif", "", "gif(*.gif)|*.gif");
        if (G_.isEmpty()) return;
        T_ = host.Quo_GetTempDir();
        files_.emplace(T_, kImportFiles);
        progress_.emplace(host, kProgressOnly);
        host.Quo_SetProgress(10);
    }
    bool cancelled() const { return G_.isEmpty(); }
    QString frame(int32_t i) const { return framePath(T_, i); }

    // The number of frame files, 0 when the converter failed or the GIF holds a single picture.
    int32_t split() {
        const QString converter = converterPath(host_);
        // The converter reads the GIF under a name of the program's own: it gives "[", "%" and "*" in names
        // meanings of its own.
        if (!QFile::copy(G_, T_ + "/temp_anim.gif")) return 0;

        ConverterScript count(T_, "GifImport01.sh");
        count.addLine(R"("$1" temp_anim.gif -format "%n %W %H\n" info: > gif_count.txt)");
        if (!count.start(converter) || !count.finish()) return 0;
        QFile counted(T_ + "/gif_count.txt");
        if (!counted.open(QIODevice::ReadOnly)) return 0;
        const QStringList fields = QString::fromLatin1(counted.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 3) return 0;
        const int32_t n = fields[0].toInt(), run = splitRun(fields[1].toInt(), fields[2].toInt());
        if (n < 2) return 0;

        ConverterScript split(T_, "GifImport02.sh");
        for (const QString& line : splitLines(n, run)) split.addLine(line);
        for (const char* name : {"gif_canvas.miff", "temp_anim.gif", "gif_count.txt"}) split.addRemoval(name);
        if (!split.start(converter)) return 0;
        // Progress follows the runs as their last frames appear.
        for (int32_t last = std::min(run, n) - 1;; last = std::min(last + run, n - 1)) {
            if (!split.waitFor([&] { return QFile::exists(frame(last)); })) break;
            host_.Quo_SetProgress(10 + 20.0 * (last + 1) / n);
            if (last == n - 1) break;
        }
        if (!split.finish()) return 0;
        int32_t found = 0;
        while (QFile::exists(frame(found))) ++found;
        return found;
    }

    void failed() {
        host_.Quo_MessageBox(kImportFailed);
        progress_->close();
        host_.Quo_Refresh();
    }
    // A frame file refused: nothing has changed in the host.
    void readError() {
        host_.Quo_MessageBox(kErrorReadingFile);
        progress_->close();
    }
    // The normal end: the progress display cleared, the scrubber over the new frames, the host redrawn.
    void done(int32_t n) {
        progress_->close();
        host_.Quo_ShowScrub(0, n);
        host_.Quo_Refresh();
    }

private:
    HostObject& host_;
    QString G_, T_;
    std::optional<RunFiles> files_;
    std::optional<RunBracket> progress_;
};

// Bitmap pixels as planes (0..W, 0..H); column W and row H stay 0.
RgbPlanes planesOf(const PixelArray& P, int32_t W, int32_t H) {
    RgbPlanes p(W, H);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const PixelRGB& c = P.at(x, y);
            p.R.at(x, y) = c.red;
            p.G.at(x, y) = c.green;
            p.B.at(x, y) = c.blue;
        }
    return p;
}

}  // namespace

namespace {
int64_t& runPixels() {
    static int64_t pixels = 8'000'000;
    return pixels;
}
}  // namespace

int64_t splitPixels() { return runPixels(); }
void setSplitPixels(int64_t pixels) { runPixels() = pixels; }

int32_t splitRun(int32_t W, int32_t H) {
    const int64_t area = std::max<int64_t>(1, static_cast<int64_t>(W) * H);
    return static_cast<int32_t>(std::clamp<int64_t>(splitPixels() / area, 1, 32767));
}

QStringList splitLines(int32_t n, int32_t run) {
    // A run reads the canvas the previous run left (without it the first frames of the run would be drawn
    // on nothing) and, unless it is the last, writes the canvas its own last frame leaves for the next.
    const QString canvas = QStringLiteral(
        R"( \( -clone 0--1 -layers dispose -delete 0--2 -set dispose None -alpha off -write MIFF:gif_canvas.miff +delete \))");
    QStringList lines;
    for (int32_t a = 0; a < n; a += run) {
        const int32_t b = std::min(a + run, n) - 1;
        QString line = QStringLiteral(R"("$1")");
        if (a > 0) line += QStringLiteral(" gif_canvas.miff");
        line += QStringLiteral(R"( "temp_anim.gif[%1-%2]")").arg(a).arg(b);
        if (b < n - 1) line += canvas;
        line += QStringLiteral(" -coalesce");
        if (a > 0) line += QStringLiteral(" -delete 0");
        line += QStringLiteral(" +repage -scene %1 -alpha off -compress none BMP3:gif_frame-%d.bmp").arg(a);
        lines << line;
    }
    return lines;
}

void Load_Bitmap_Frame(const QString& path, int32_t frame) {
    if (path.isEmpty()) return;
    HostObject host;
    std::optional<std::pair<int32_t, int32_t>> size;
    if (frame > 0) size = std::pair(host.Quo_BufferWidth(), host.Quo_BufferHeight());
    BitmapPicture p;
    if (Read_Bitmap(path, p, size) != kBitmapRead) throw FileError(kErrorReadingFile);
    if (frame == 0) host.Quo_NewBuffer(p.W, p.H);
    host.Quo_RenameBuffer(path);
    host.Quo_NewFilename(path);
    if (frame <= 0)
        host.setBuffer(p.planes);
    else
        host.setFrame(p.planes, frame);
}

void Import_Anim_Gif() {
    HostObject host;
    ImportRun run(host);
    if (run.cancelled()) return;
    const int32_t n = run.split();
    if (n < 1) return run.failed();

    // Every frame is checked, against frame 0's size, before the host's picture is replaced.
    BitmapPicture check;
    if (Read_Bitmap(run.frame(0), check) != kBitmapRead) return run.readError();
    const std::pair size(check.W, check.H);
    for (int32_t i = 1; i < n; ++i)
        if (Read_Bitmap(run.frame(i), check, size) != kBitmapRead) return run.readError();

    try {
        Load_Bitmap_Frame(run.frame(0), 0);
        host.Quo_CreateAnimAdv(n, 2);
        QFile::remove(run.frame(0));
        for (int32_t i = 1; i < n; ++i) {
            Load_Bitmap_Frame(run.frame(i), i);
            host.Quo_SetProgress(static_cast<double>(i) / n * 70 + 30);
            QFile::remove(run.frame(i));
        }
    } catch (const std::exception&) {
        return run.readError();
    }
    run.done(n);
}

void Import_Anim_Gif_Direct(PictureBox& TempPic) {
    HostObject host;
    ImportRun run(host);
    if (run.cancelled()) return;
    const int32_t n = run.split();
    host.Quo_SetProgress(30);
    TempPic.clearPicture();
    if (n < 1) return run.failed();

    // Every frame is checked, against frame 0's size, before the host's picture is replaced.
    const QSize size = QImageReader(run.frame(0)).size();
    if (!bitmapSizeAccepted(size.width(), size.height())) return run.readError();
    for (int32_t i = 1; i < n; ++i)
        if (QImageReader(run.frame(i)).size() != size) return run.readError();

    // The box takes the size of each picture loaded into it; its pixels come back through the bitmap module.
    auto load = [&](int32_t i) {
        const QImage picture(run.frame(i));
        if (picture.size() != size) throw FileError(kErrorReadingFile);
        TempPic.clearPicture();
        TempPic.setInnerSize(picture.size());
        TempPic.setPicture(picture);
        BitmapInfoHeader header;
        PixelArray P;
        GetDIBPixels24Bit(TempPic, header, P);
        QFile::remove(run.frame(i));
        return P;
    };
    try {
        const PixelArray first = load(0);
        host.Quo_NewBuffer(first.w, first.h);  // the picture's size, not the box's
        host.Quo_CreateAnimAdv(n, 2);
        const int32_t W = host.Quo_BufferWidth(), H = host.Quo_BufferHeight();
        host.Quo_GotoFrame(0);
        host.setBuffer(planesOf(first, W, H));
        for (int32_t i = 1; i < n; ++i) {
            host.setFrame(planesOf(load(i), W, H), i);
            host.Quo_SetProgress(static_cast<double>(i) / n * 70 + 30);
        }
    } catch (const std::exception&) {
        TempPic.clearPicture();
        return run.readError();
    }
    TempPic.clearPicture();
    run.done(n);
}

}  // namespace lv
