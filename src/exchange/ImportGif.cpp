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
#include <new>
#include <optional>
#include <utility>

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
    // Whatever way the entry ends, a picture kept aside for a failure is let go.
    ~ImportRun() { host_.dropReplaced(); }
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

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
        fileBytes_ = bytes.size();
        room_ = room(working);
        const QString refusal = gifRefusal(QFileInfo(G_).fileName(), scan_, fileBytes_, room_);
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
            outOfMemory();
            return std::nullopt;
        }
        giveBackFreedMemory();  // what decoding worked with, before the host makes its new picture
        if (read->frames.size() < 2) {
            notAnAnimation(static_cast<int64_t>(read->frames.size()), read->damaged);
            return std::nullopt;
        }
        return read;
    }
    // Frames let through for which memory could not be had before the host was changed: it stays as it was.
    void outOfMemory() {
        host_.Quo_MessageBox(gifOutOfMemory(QFileInfo(G_).fileName(), scan_, fileBytes_, room_));
        progress_->close();
    }
    // A failure after the host's new picture was made: with none of the file's frames in, the host gets its
    // picture back and the file is refused as one whose memory could not be had (or with the entry's error
    // report); else what failedAfter says.
    void failed(int32_t loaded, int32_t n, const std::exception& e, const QString& first = {}) {
        if (loaded == 0) host_.restoreReplaced();
        if (loaded == 0 && dynamic_cast<const std::bad_alloc*>(&e)) return outOfMemory();
        failedAfter(loaded, n, e, first);
    }
    // A failure once the host began to take the frames: those it took stay, and the user is told how many and
    // why the rest did not come, after `first` where the entry's error report has a first line of its own.
    void failedAfter(int32_t loaded, int32_t n, const std::exception& e, const QString& first = {}) {
        const QString told = lateFailureText(G_, loaded, n, e);
        host_.Quo_MessageBox(first.isEmpty() ? told : first + '\n' + told);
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
    // A file of fewer than two frames: a damaged one is told of first, then kImportFailed.
    void notAnAnimation(int64_t frames, bool damaged) {
        if (damaged) host_.Quo_MessageBox(damagedGifText(G_, static_cast<int32_t>(frames)));
        host_.Quo_MessageBox(kImportFailed);
        progress_->close();
        host_.Quo_Refresh();
    }
    // What the host takes, what is made beside the decoded frames (the host's new picture and what the entry
    // works with) and the memory free now.
    GifRoom room(uint64_t working) const {
        const uint64_t pixels = static_cast<uint64_t>(scan_.width) * static_cast<uint64_t>(scan_.height);
        const uint64_t beside = hostNewBufferBytes(scan_.width, scan_.height) + working * pixels;
        return {hostLargestSide(), hostLargestSide(), hostMostFrames(), beside, freeMemory()};
    }

    HostObject& host_;
    QString G_;
    GifScan scan_;
    uint64_t fileBytes_ = 0;
    GifRoom room_;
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
    if (img.isNull()) throw std::bad_alloc();  // an image there is no memory for is null
    for (int32_t y = 0; y < p.H(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int32_t x = 0; x < p.W(); ++x) line[x] = qRgb(p.R.at(x, y), p.G.at(x, y), p.B.at(x, y));
    }
    return img;
}

FrameMemoryCheck g_frameMemoryCheck = nullptr;

// Before the memory for frame i is taken on its way to the host.
void frameMemory(int32_t i) {
    if (g_frameMemoryCheck) g_frameMemoryCheck(i);
}

}  // namespace

FrameMemoryCheck setFrameMemoryCheck(FrameMemoryCheck check) { return std::exchange(g_frameMemoryCheck, check); }

QString lateFailureText(const QString& path, int32_t loaded, int32_t frames, const std::exception& e) {
    const QString why = dynamic_cast<const std::bad_alloc*>(&e)
                            ? QStringLiteral("there was no memory for the rest")
                            : QStringLiteral("the rest failed: %1").arg(QString::fromLocal8Bit(e.what()));
    return QStringLiteral("%1: %2 of %3 frames were read; %4.").arg(QFileInfo(path).fileName()).arg(loaded).arg(frames).arg(why);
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
    ImportRun run(host, quorvelle::WorkLoss::ImportGif);
    if (run.cancelled()) return;
    std::optional<GifFrames> read = run.read(100, 0);
    if (!read) return;

    // The decoded frames become the host's: frame 0 as the new picture the animation is made of, the others
    // handed over as they are.
    std::vector<RgbPlanes>& frames = read->frames;
    const auto n = static_cast<int32_t>(frames.size());
    // Until the first frame is in, what the new picture replaces is kept aside: a failure up to there leaves the
    // host as it was.
    host.keepReplaced();
    int32_t loaded = 0;
    try {
        host.Quo_NewBuffer(run.scan().width, run.scan().height);  // changes nothing when it fails
        frameMemory(0);  // after the new picture: a failure here gives the host its own back
        host.Quo_RenameBuffer(run.path());
        host.Quo_NewFilename(run.path());
        host.setBuffer(std::move(frames[0]));
        loaded = 1;
        host.dropReplaced();
        host.Quo_CreateAnimAdv(n, 2);
        for (; loaded < n; ++loaded) {
            frameMemory(loaded);
            host.setFrame(std::move(frames[static_cast<size_t>(loaded)]), loaded);
        }
    } catch (const std::exception& e) {
        return run.failed(loaded, n, e, kErrorReadingFile);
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
        frameMemory(i);
        RgbPlanes& frame = frames[static_cast<size_t>(i)];
        TempPic.clearPicture();
        TempPic.setInnerSize(QSize(width, height));
        TempPic.setPicture(pictureOf(frame));
        // The box's image is null, or keeps its old size, where its memory could not be had.
        if (TempPic.image().isNull() || TempPic.image().size() != QSize(width, height)) throw std::bad_alloc();
        frame = RgbPlanes();
        BitmapInfoHeader header;
        PixelArray P;
        GetDIBPixels24Bit(TempPic, header, P);
        return P;
    };
    // The first frame's way through the box and its planes are made before the host's new picture, and what that
    // picture replaces is kept aside until the first frame is in: a failure up to there leaves the host as it was.
    std::optional<PixelArray> first;
    RgbPlanes planes;
    int32_t loaded = 0;
    try {
        first = load(0);
        planes = planesOf(*first, width, height);
        host.keepReplaced();
        host.Quo_NewBuffer(first->w, first->h);  // the picture's size, not the box's
        // The window is named after the GIF, as the other import and the host's own open name it; a failure
        // before the first frame is in gives the old name back with the rest.
        host.Quo_RenameBuffer(run.path());
        host.Quo_NewFilename(run.path());
        host.Quo_CreateAnimAdv(n, 2);
        const int32_t W = host.Quo_BufferWidth(), H = host.Quo_BufferHeight();
        host.Quo_GotoFrame(0);
        if (planes.W() != W || planes.H() != H) planes = planesOf(*first, W, H);
        host.setBuffer(std::move(planes));
        loaded = 1;
        host.dropReplaced();
        first.reset();
        for (; loaded < n; ++loaded) {
            host.setFrame(planesOf(load(loaded), W, H), loaded);
            host.Quo_SetProgress(static_cast<double>(loaded) / n * 35 + 65);
        }
    } catch (const std::exception& e) {
        TempPic.clearPicture();
        return run.failed(loaded, n, e);
    }
    TempPic.clearPicture();
    run.done(n, read->damaged);
}

}  // namespace lv
