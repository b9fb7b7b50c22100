/*
 * Exports the current layer as a PNG with transparency. Save_Layer_Bitmap writes a grey opacity
 * mask and the layer's colours as two 24-bit bitmaps in the export folder, and a converter script
 * makes the mask's brightness the colours' opacity. Export_Layer_Png writes both bitmaps before
 * the script starts, follows the script's removal of each bitmap as progress, and then puts the
 * converted file at the user's path.
 */
#include "exchange/Layer2PNG.h"

#include "core/BitmapWriter.h"
#include "core/ExportFolder.h"
#include "core/StoredAnimation.h"
#include "exchange/ConverterScript.h"
#include "exchange/Exports.h"
#include "host/HostObject.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace lv {

void Save_Layer_Bitmap(int16_t kind, int32_t layer, Transparency option) {
    HostObject host;
    const QString T = exportFolder(host);
    if (T.isEmpty()) throw FileError(kErrorWritingFile);
    const int32_t c = host.Quo_getPrimaryColor();
    // The primary colour is packed with red in the low byte: 0x336699 gives red 0x99 (153), green
    // 0x66 (102) and blue 0x33 (51).
    const uint8_t r = static_cast<uint8_t>(c & 255), g = static_cast<uint8_t>((c & 65280) / 256),
                  b = static_cast<uint8_t>((c & 16711680) / 65536);
    const QString path = T + (kind == 0 ? "/png_mask.bmp" : "/png_main.bmp");
    const int32_t H = host.Quo_BufferHeight();
    ColorPlane R = host.Quo_GetLayerR(layer), G = host.Quo_GetLayerG(layer), B = host.Quo_GetLayerB(layer);
    const ColorPlane A = host.Quo_GetABuffer();
    // The layer's opacity is rounded to the nearest whole number and held to 0–255, so 300 gives
    // 255; only the LayerOpacity mask reads it.
    const auto o = static_cast<uint8_t>(std::clamp(std::nearbyint(static_cast<double>(host.Quo_GetLayerOpacity())), 0.0, 255.0));
    if (kind == 0) {
        for (size_t i = 0; i < R.px.size(); ++i) {
            uint8_t m;
            switch (option) {
            case Transparency::PrimaryColor:
                // Only a pixel exactly equal to the primary colour is fully transparent (0); every
                // other pixel is fully opaque (255).
                m = R.px[i] == r && G.px[i] == g && B.px[i] == b ? 0 : 255;
                break;
            case Transparency::AlphaChannel:
                m = A.px[i];
                break;
            case Transparency::LayerOpacity:
                m = o;
                break;
            default:
                continue;  // no option: the mask keeps the layer's colours
            }
            R.px[i] = G.px[i] = B.px[i] = m;
        }
    }
    // Progress runs 0–45 while the mask is written and 45–90 for the colours: with H = 200 and k =
    // 100, the colours report 45 + 22.5 = 67.5.
    const double base = kind == 0 ? 0 : 45;
    writeBitmap24(path, R, G, B, [&](int32_t k) { host.Quo_SetProgress(base + static_cast<double>(k) / H * 45); });
}

void Export_Layer_Png(Transparency option) {
    HostObject host;
    const int32_t layer = host.Quo_GetCurrentLayer();
    const ExportFile file{QStringLiteral("Export Layer as PNG"), QStringLiteral("png(*.png)|*.png"),
                          QStringLiteral("png"), QStringLiteral("a PNG file")};
    const QString out = requestOutput(host, file);
    if (out.isEmpty()) return;
    const QString T = workFolder(host, out);
    if (T.isEmpty()) return;
    const QString converted = exportOutputName(file);
    RunFiles files(T, {"PNGConvert.sh", "png_main.bmp", "png_mask.bmp", converted});
    // An unwritable bitmap ends the export: the converter would make a picture of what is missing.
    Save_Layer_Bitmap(0, layer, option);
    Save_Layer_Bitmap(1, layer, option);

    ConverterScript script(T, "PNGConvert.sh");
    script.addLine(QStringLiteral(R"("$1" png_main.bmp png_mask.bmp -compose copyopacity -composite %1)").arg(converted));
    script.addRemoval("png_main.bmp");
    script.addRemoval("png_mask.bmp");
    if (!startExport(host, script, out)) return;
    // The removals follow the converter line in the script, so a bitmap gone from the folder shows
    // that the conversion ended; 70 and then 80 are set only while each wait succeeds.
    if (script.waitFor([&] { return !QFile::exists(T + "/png_main.bmp"); })) {
        host.Quo_SetProgress(70);
        if (script.waitFor([&] { return !QFile::exists(T + "/png_mask.bmp"); })) host.Quo_SetProgress(80);
    }
    // Without frames the one picture is all the work there is; with frames, this was one frame of it.
    if (finishExport(host, script, T + u'/' + converted, out) && host.Quo_GetTotalFrames() == 0) host.workSaved();
}

}  // namespace lv
