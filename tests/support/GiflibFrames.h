#pragma once
// What giflib reads of a GIF, the second reader the converter's files are checked against beside Qt's. The test
// links giflib itself (GIF::GIF).
#include <QFile>
#include <QImage>
#include <gif_lib.h>
#include <vector>

namespace lvtest {

// The frames of a GIF as giflib reads them, each drawn over what the ones before left as their disposal,
// transparency and place say (a screen cleared or never drawn on transparent), as ARGB32 pictures.
inline std::vector<QImage> giflibFrames(const QString& file) {
    int error = 0;
    GifFileType* g = DGifOpenFileName(QFile::encodeName(file).constData(), &error);
    std::vector<QImage> frames;
    if (!g) return frames;
    if (DGifSlurp(g) == GIF_OK) {
        QImage screen(g->SWidth, g->SHeight, QImage::Format_ARGB32);
        screen.fill(0);
        for (int i = 0; i < g->ImageCount; ++i) {
            const SavedImage& f = g->SavedImages[i];
            GraphicsControlBlock control{};
            control.TransparentColor = NO_TRANSPARENT_COLOR;
            DGifSavedExtensionToGCB(g, i, &control);
            const ColorMapObject* map = f.ImageDesc.ColorMap ? f.ImageDesc.ColorMap : g->SColorMap;
            const QImage under = screen;
            const GifImageDesc& d = f.ImageDesc;
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x) {
                    const int c = f.RasterBits[y * d.Width + x];
                    if (c == control.TransparentColor || !map || c >= map->ColorCount) continue;
                    const GifColorType& rgb = map->Colors[c];
                    screen.setPixel(d.Left + x, d.Top + y, qRgb(rgb.Red, rgb.Green, rgb.Blue));
                }
            frames.push_back(screen);
            if (control.DisposalMode == DISPOSE_BACKGROUND)
                for (int y = 0; y < d.Height; ++y)
                    for (int x = 0; x < d.Width; ++x) screen.setPixel(d.Left + x, d.Top + y, 0);
            if (control.DisposalMode == DISPOSE_PREVIOUS) screen = under;
        }
    }
    DGifCloseFile(g, &error);
    return frames;
}

}  // namespace lvtest
