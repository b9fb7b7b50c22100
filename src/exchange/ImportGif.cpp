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

namespace lv {

namespace {

// Every name an import writes in TempDir.
const QStringList kImportFiles = {"GifImport01.sh", "GifImport02.sh", "temp_anim.gif", "gif_count.txt",
                                  "gif_canvas.miff", "gif_frame*"};

QString framePath(const QString& T, int32_t i) { return T + "/gif_frame-" + QString::number(i) + ".bmp"; }

// Splits the GIF into frame files; the number of frames found, 0 when the converter failed or the GIF holds
// a single picture.
int32_t splitGif(HostObject& host, const QString& T, const QString& G) {
    const QString converter = converterPath(host);
    // The converter reads the GIF under a name of the program's own: it gives names with "[", "%" or "*"
    // meanings of its own.
    if (!QFile::copy(G, T + "/temp_anim.gif")) return 0;

    ConverterScript count(T, "GifImport01.sh");
    count.addLine(R"("$1" temp_anim.gif -format "%n %W %H\n" info: > gif_count.txt)");
    if (!count.start(converter) || !count.finish()) return 0;
    QFile counted(T + "/gif_count.txt");
    if (!counted.open(QIODevice::ReadOnly)) return 0;
    const QStringList fields = QString::fromLatin1(counted.readLine()).split(u' ', Qt::SkipEmptyParts);
    if (fields.size() < 3) return 0;
    const int32_t n = fields[0].toInt(), W = fields[1].toInt(), H = fields[2].toInt();
    if (n < 2) return 0;

    ConverterScript split(T, "GifImport02.sh");
    for (const QString& line : splitLines(n, splitRun(W, H))) split.addLine(line);
    for (const char* name : {"gif_canvas.miff", "temp_anim.gif", "gif_count.txt"}) split.addRemoval(name);
    if (!split.start(converter)) return 0;
    // Progress follows the runs as their last frames appear.
    const int32_t run = splitRun(W, H);
    for (int32_t last = std::min(run, n) - 1; last < n; last = std::min(last + run, n - 1)) {
        if (!split.waitFor([&] { return QFile::exists(framePath(T, last)); })) break;
        host.Quo_SetProgress(10 + 20.0 * (last + 1) / n);
        if (last == n - 1) break;
    }
    if (!split.finish()) return 0;
    int32_t found = 0;
    while (QFile::exists(framePath(T, found))) ++found;
    return found;
}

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

void importFailed(HostObject& host, RunBracket& progress) {
    host.Quo_MessageBox(kImportFailed);
    progress.close();
    host.Quo_Refresh();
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
    const QString G = host.Quo_RequestFile_open("Import animated gif", "", "gif(*.gif)|*.gif");
    if (G.isEmpty()) return;
    const QString T = host.Quo_GetTempDir();
    RunFiles files(T, kImportFiles);
    RunBracket progress(host, kProgressOnly);
    host.Quo_SetProgress(10);
    const int32_t n = splitGif(host, T, G);
    if (n < 1) return importFailed(host, progress);

    // Every frame is checked, against frame 0's size, before the host's picture is replaced.
    BitmapPicture check;
    if (Read_Bitmap(framePath(T, 0), check) != kBitmapRead) return host.Quo_MessageBox(kErrorReadingFile);
    const std::pair size(check.W, check.H);
    for (int32_t i = 1; i < n; ++i)
        if (Read_Bitmap(framePath(T, i), check, size) != kBitmapRead) return host.Quo_MessageBox(kErrorReadingFile);

    try {
        Load_Bitmap_Frame(framePath(T, 0), 0);
        host.Quo_CreateAnimAdv(n, 2);
        QFile::remove(framePath(T, 0));
        for (int32_t i = 1; i < n; ++i) {
            Load_Bitmap_Frame(framePath(T, i), i);
            host.Quo_SetProgress(static_cast<double>(i) / n * 70 + 30);
            QFile::remove(framePath(T, i));
        }
    } catch (const std::exception&) {
        return host.Quo_MessageBox(kErrorReadingFile);
    }
    progress.close();
    host.Quo_ShowScrub(0, n);
    host.Quo_Refresh();
}

void Import_Anim_Gif_Direct(PictureBox& TempPic) {
    HostObject host;
    const QString G = host.Quo_RequestFile_open("Import animated gif", "", "gif(*.gif)|*.gif");
    if (G.isEmpty()) return;
    const QString T = host.Quo_GetTempDir();
    RunFiles files(T, kImportFiles);
    RunBracket progress(host, kProgressOnly);
    host.Quo_SetProgress(10);
    const int32_t n = splitGif(host, T, G);
    host.Quo_SetProgress(30);
    TempPic.clearPicture();
    if (n < 1) return importFailed(host, progress);

    // Every frame is checked, against frame 0's size, before the host's picture is replaced.
    const QSize size = QImageReader(framePath(T, 0)).size();
    if (!bitmapSizeAccepted(size.width(), size.height())) return host.Quo_MessageBox(kErrorReadingFile);
    for (int32_t i = 1; i < n; ++i)
        if (QImageReader(framePath(T, i)).size() != size) return host.Quo_MessageBox(kErrorReadingFile);

    // The box takes the size of each picture loaded into it; its pixels come back through the bitmap module.
    auto load = [&](int32_t i) {
        const QImage picture(framePath(T, i));
        if (picture.size() != size) throw FileError(kErrorReadingFile);
        TempPic.clearPicture();
        TempPic.setInnerSize(picture.size());
        TempPic.setPicture(picture);
        BitmapInfoHeader header;
        PixelArray P;
        GetDIBPixels24Bit(TempPic, header, P);
        QFile::remove(framePath(T, i));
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
        return host.Quo_MessageBox(kErrorReadingFile);
    }
    progress.close();
    TempPic.clearPicture();
    host.Quo_ShowScrub(0, n);
    host.Quo_Refresh();
}

}  // namespace lv
