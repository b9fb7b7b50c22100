#include "exchange/ImportGif.h"

#include "core/DIB_Commands.h"
#include "core/RunBracket.h"
#include "core/StoredAnimation.h"
#include "exchange/BitmapReader.h"
#include "exchange/ConverterScript.h"
#include "gif/GifRoom.h"
#include "host/HostObject.h"
#include "quorvelle/Quorvelle.h"

#include <QFileInfo>
#include <QImage>
#include <optional>

namespace lv {

namespace {

// One import of the GIF the user chose, once the host may lose its work to it. However it ends, the progress
// display is cleared.
class ImportRun {
public:
    ImportRun(HostObject& host, quorvelle::WorkLoss entry) : host_(host) {
        if (!host.mayLoseWork(entry)) return;
        G_ = host.Quo_RequestFile_open("Import animated gif", "", "gif(*.gif)|*.gif");
        if (G_.isEmpty()) return;
        progress_.emplace(host, kProgressOnly);
        host.Quo_SetProgress(10);
    }
    bool cancelled() const { return G_.isEmpty(); }
    const QString& path() const { return G_; }
    const GifScan& scan() const { return scan_; }

    // The file's frames, read with progress from 30 to `upTo` percent, when it is an animation that fits; or
    // nothing, the user told why, the host as it was. `working` is what the entry holds besides the frames
    // while it hands them over, per pixel of the picture.
    std::optional<GifFrames> read(double upTo, uint64_t working) {
        const GifBytes bytes(G_);
        scan_ = scanGif(bytes);
        host_.Quo_SetProgress(30);
        if (scan_.frames < 2 || scan_.width < 1 || scan_.height < 1) {
            notAnAnimation(scan_.frames, scan_.damaged);
            return std::nullopt;
        }
        const QString refusal = gifRefusal(QFileInfo(G_).fileName(), scan_, bytes.size(), room(working));
        if (!refusal.isEmpty()) {
            host_.Quo_MessageBox(refusal);
            progress_->close();
            return std::nullopt;
        }
        std::optional<GifFrames> read;
        try {
            const double n = static_cast<double>(scan_.frames);
            read = decodeGif(bytes, scan_, [&](int64_t done) { host_.Quo_SetProgress(done / n * (upTo - 30) + 30); });
        } catch (const std::bad_alloc&) {
            readError();
            return std::nullopt;
        }
        if (read->frames.size() < 2) {
            notAnAnimation(static_cast<int64_t>(read->frames.size()), read->damaged);
            return std::nullopt;
        }
        return read;
    }
    // The file no longer reads as it did, or the host refused what it was given: what has been loaded stays.
    void readError() {
        host_.Quo_MessageBox(kErrorReadingFile);
        progress_->close();
    }
    // The normal end: the progress display cleared, the scrubber over the new frames, the host redrawn, and
    // a damaged file told of.
    void done(int32_t n, bool damaged) {
        host_.workSaved();  // the picture is the file's again
        progress_->close();
        host_.Quo_ShowScrub(0, n);
        host_.Quo_Refresh();
        if (damaged) host_.Quo_MessageBox(damagedGifText(G_, n));
    }

private:
    // A file of fewer than two frames: a damaged one is told of first, then the Parts' refusal.
    void notAnAnimation(int64_t frames, bool damaged) {
        if (damaged) host_.Quo_MessageBox(damagedGifText(G_, static_cast<int32_t>(frames)));
        host_.Quo_MessageBox(kImportFailed);
        progress_->close();
        host_.Quo_Refresh();
    }
    // What the host takes, and the memory the machine has beside what the host holds now, the new picture it
    // makes for the frames and what the entry works with.
    GifRoom room(uint64_t working) const {
        const uint64_t pixels = static_cast<uint64_t>(scan_.width) * static_cast<uint64_t>(scan_.height);
        const uint64_t beside =
            hostHeldBytes() + hostNewBufferBytes(scan_.width, scan_.height) + working * pixels;
        return {hostLargestSide(), hostLargestSide(), hostMostFrames(), machineMemoryBeside(beside)};
    }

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
    ImportRun run(host, quorvelle::WorkLoss::ImportGif);
    if (run.cancelled()) return;
    std::optional<GifFrames> read = run.read(100, 0);
    if (!read) return;

    // The decoded frames become the host's: frame 0 as the new picture the animation is made of, the others
    // handed over as they are.
    std::vector<RgbPlanes>& frames = read->frames;
    const auto n = static_cast<int32_t>(frames.size());
    try {
        host.Quo_NewBuffer(run.scan().width, run.scan().height);
        host.Quo_RenameBuffer(run.path());
        host.Quo_NewFilename(run.path());
        host.setBuffer(std::move(frames[0]));
        host.Quo_CreateAnimAdv(n, 2);
        for (int32_t i = 1; i < n; ++i) host.setFrame(std::move(frames[static_cast<size_t>(i)]), i);
    } catch (const std::exception&) {
        return run.readError();
    }
    run.done(n, read->damaged);
}

void Import_Anim_Gif_Direct(PictureBox& TempPic) {
    HostObject host;
    ImportRun run(host, quorvelle::WorkLoss::OpenGif);
    if (run.cancelled()) return;
    TempPic.clearPicture();
    // Beside the frames, each frame's way through the box: its picture (4 bytes a pixel, twice), its pixels
    // (3 bytes a pixel) and the planes made of them.
    std::optional<GifFrames> read = run.read(65, 14);
    if (!read) return;

    std::vector<RgbPlanes>& frames = read->frames;
    const auto n = static_cast<int32_t>(frames.size());
    const int32_t width = run.scan().width, height = run.scan().height;
    // The box takes the size of each picture loaded into it; its pixels come back through the bitmap module.
    // Each decoded frame is let go once it has been through the box.
    auto load = [&](int32_t i) {
        RgbPlanes& frame = frames[static_cast<size_t>(i)];
        TempPic.clearPicture();
        TempPic.setInnerSize(QSize(width, height));
        TempPic.setPicture(pictureOf(frame));
        frame = RgbPlanes();
        BitmapInfoHeader header;
        PixelArray P;
        GetDIBPixels24Bit(TempPic, header, P);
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
            host.Quo_SetProgress(static_cast<double>(i) / n * 35 + 65);
        }
    } catch (const std::exception&) {
        TempPic.clearPicture();
        return run.readError();
    }
    TempPic.clearPicture();
    run.done(n, read->damaged);
}

}  // namespace lv
