#include "exchange/ImportGif.h"

#include "core/DIB_Commands.h"
#include "core/RunBracket.h"
#include "core/StoredAnimation.h"
#include "exchange/BitmapReader.h"
#include "exchange/ConverterScript.h"
#include "exchange/GifDecoder.h"
#include "host/HostObject.h"

#include <QFileInfo>
#include <QImage>
#include <optional>
#include <unistd.h>

namespace lv {

namespace {

// One import of the GIF the user chose. However it ends, the progress display is cleared.
class ImportRun {
public:
    explicit ImportRun(HostObject& host) : host_(host) {
        G_ = host.Quo_RequestFile_open("Import animated gif", "", "gif(*.gif)|*.gif");
        if (G_.isEmpty()) return;
        progress_.emplace(host, kProgressOnly);
        host.Quo_SetProgress(10);
    }
    bool cancelled() const { return G_.isEmpty(); }
    const QString& path() const { return G_; }

    // The frames that read whole, counted by reading them once; a damaged file is told of here when too
    // little of it reads to be imported, and after the import otherwise.
    const GifScan& scan() {
        scan_ = scanGif(G_);
        host_.Quo_SetProgress(30);
        if (scan_.damaged && scan_.frames < 2) host_.Quo_MessageBox(damagedGifText(G_, scan_.frames));
        return scan_;
    }
    // An animation of a size the host holds goes on; anything else is refused here, with nothing changed.
    bool refused() {
        if (scan_.frames < 2) {
            host_.Quo_MessageBox(kImportFailed);
            progress_->close();
            host_.Quo_Refresh();
            return true;
        }
        if (!bitmapSizeAccepted(scan_.W, scan_.H) || !hostAcceptsFrameCount(scan_.frames)) {
            readError();
            return true;
        }
        // A few bytes of GIF can stand for frames of any size: what the host would have to hold is weighed
        // against the machine's memory before anything is made.
        const double bytes = 3.0 * scan_.frames * (scan_.W + 1.0) * (scan_.H + 1.0);
        if (bytes > static_cast<double>(::sysconf(_SC_PHYS_PAGES)) * static_cast<double>(::sysconf(_SC_PAGE_SIZE))) {
            host_.Quo_MessageBox(tooLargeGifText(G_, scan_.frames, scan_.W, scan_.H));
            progress_->close();
            return true;
        }
        return false;
    }
    // The file no longer reads as it did: what has been loaded stays.
    void readError() {
        host_.Quo_MessageBox(kErrorReadingFile);
        progress_->close();
    }
    // The normal end: the progress display cleared, the scrubber over the new frames, the host redrawn, and
    // a damaged file told of.
    void done(int32_t n) {
        host_.workSaved();  // the picture is the file's again
        progress_->close();
        host_.Quo_ShowScrub(0, n);
        host_.Quo_Refresh();
        if (scan_.damaged) host_.Quo_MessageBox(damagedGifText(G_, n));
    }

private:
    HostObject& host_;
    QString G_;
    GifScan scan_;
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

// The picture of planes of W x H, columns 0..W-1 and rows 0..H-1.
QImage pictureOf(const RgbPlanes& p) {
    QImage img(p.W(), p.H(), QImage::Format_RGB32);
    for (int32_t y = 0; y < p.H(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int32_t x = 0; x < p.W(); ++x) line[x] = qRgb(p.R.at(x, y), p.G.at(x, y), p.B.at(x, y));
    }
    return img;
}

}  // namespace

QString tooLargeGifText(const QString& path, int32_t frames, int32_t W, int32_t H) {
    return QStringLiteral(
               "%1 is too large to import: its %2 frames of %3 x %4 need more memory than this machine has.")
        .arg(QFileInfo(path).fileName())
        .arg(frames)
        .arg(W)
        .arg(H);
}

QString damagedGifText(const QString& path, int32_t frames) {
    const QString read =
        frames == 1 ? QStringLiteral("1 frame was read") : QStringLiteral("%1 frames were read").arg(frames);
    return QStringLiteral("%1 is damaged: %2.").arg(QFileInfo(path).fileName(), read);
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
    const GifScan& scan = run.scan();
    if (run.refused()) return;

    const int32_t n = scan.frames;
    GifDecoder frames(run.path(), scan.W, scan.H);
    RgbPlanes frame;
    try {
        // The new picture is made only once its first frame has read; every frame is copied into the
        // planes the host holds for it, and the decoder's planes serve the next one.
        if (!frames.next(frame)) return run.readError();
        host.Quo_NewBuffer(scan.W, scan.H);
        host.Quo_RenameBuffer(run.path());
        host.Quo_NewFilename(run.path());
        host.setBuffer(frame);
        host.Quo_CreateAnimAdv(n, 2);
        for (int32_t i = 1; i < n; ++i) {
            if (!frames.next(frame)) return run.readError();
            host.setFrame(frame, i);
            host.Quo_SetProgress(static_cast<double>(i) / n * 70 + 30);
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
    const GifScan& scan = run.scan();
    TempPic.clearPicture();
    if (run.refused()) return;

    const int32_t n = scan.frames;
    GifDecoder frames(run.path(), scan.W, scan.H);
    RgbPlanes frame;
    // The box takes the size of each picture loaded into it; its pixels come back through the bitmap module.
    auto load = [&] {
        if (!frames.next(frame)) throw FileError(kErrorReadingFile);
        TempPic.clearPicture();
        TempPic.setInnerSize(QSize(scan.W, scan.H));
        TempPic.setPicture(pictureOf(frame));
        BitmapInfoHeader header;
        PixelArray P;
        GetDIBPixels24Bit(TempPic, header, P);
        return P;
    };
    try {
        const PixelArray first = load();
        host.Quo_NewBuffer(first.w, first.h);  // the picture's size, not the box's
        host.Quo_CreateAnimAdv(n, 2);
        const int32_t W = host.Quo_BufferWidth(), H = host.Quo_BufferHeight();
        host.Quo_GotoFrame(0);
        host.setBuffer(planesOf(first, W, H));
        for (int32_t i = 1; i < n; ++i) {
            host.setFrame(planesOf(load(), W, H), i);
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
