#pragma once
// What giflib reads of a GIF, the second reader the converter's files are checked against beside Qt's. The test
// links giflib itself (GIF::GIF).
#include <QFile>
#include <QImage>
#include <gif_lib.h>
#include <vector>

namespace lvtest {

// Frame i of a GIF giflib has read, drawn onto `screen` at its place: every pixel but the transparent ones and
// those outside the screen. Its graphic control (disposal, transparent entry).
inline GraphicsControlBlock drawGiflibFrame(GifFileType* g, int i, QImage& screen) {
    const SavedImage& f = g->SavedImages[i];
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(g, i, &control);
    const ColorMapObject* map = f.ImageDesc.ColorMap ? f.ImageDesc.ColorMap : g->SColorMap;
    const GifImageDesc& d = f.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
            const int c = f.RasterBits[y * d.Width + x];
            if (c == control.TransparentColor || !map || c >= map->ColorCount ||
                !screen.rect().contains(d.Left + x, d.Top + y))
                continue;
            const GifColorType& rgb = map->Colors[c];
            screen.setPixel(d.Left + x, d.Top + y, qRgb(rgb.Red, rgb.Green, rgb.Blue));
        }
    return control;
}

// The frames of the GIF at `file` as ARGB32 pictures of its screen, each made by frame(g, i, screen) from the
// screen the one before left (at first clear); none where giflib cannot read the file.
template <class Frame>
std::vector<QImage> giflibRead(const QString& file, Frame frame) {
    int error = 0;
    GifFileType* g = DGifOpenFileName(QFile::encodeName(file).constData(), &error);
    std::vector<QImage> frames;
    if (!g) return frames;
    if (DGifSlurp(g) == GIF_OK) {
        QImage screen(g->SWidth, g->SHeight, QImage::Format_ARGB32);
        screen.fill(0);
        for (int i = 0; i < g->ImageCount; ++i) frames.push_back(frame(g, i, screen));
    }
    DGifCloseFile(g, &error);
    return frames;
}

// The frames of a GIF as giflib reads them, each drawn over what the ones before left as their disposal,
// transparency and place say (a screen cleared or never drawn on transparent).
inline std::vector<QImage> giflibFrames(const QString& file) {
    return giflibRead(file, [](GifFileType* g, int i, QImage& screen) {
        const QImage under = screen;
        const GraphicsControlBlock control = drawGiflibFrame(g, i, screen);
        const QImage shown = screen;
        const GifImageDesc& d = g->SavedImages[i].ImageDesc;
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x)
                    if (screen.rect().contains(d.Left + x, d.Top + y)) screen.setPixel(d.Left + x, d.Top + y, 0);
        if (control.DisposalMode == DISPOSE_PREVIOUS) screen = under;
        return shown;
    });
}

// The frames of a GIF as stored, without drawing one over another: each frame's pixels at its place on a clear
// screen, transparent ones and those outside it 0.
inline std::vector<QImage> giflibStoredFrames(const QString& file) {
    return giflibRead(file, [](GifFileType* g, int i, QImage& screen) {
        QImage f(screen.size(), QImage::Format_ARGB32);
        f.fill(0);
        drawGiflibFrame(g, i, f);
        return f;
    });
}

}  // namespace lvtest
