#pragma once
// The current layer as a PNG with an alpha channel: the layer's colours and a grey opacity mask go to two
// bitmaps in the export folder, and the converter makes the mask's brightness the PNG's opacity.
#include <cstdint>

namespace lv {

// Where the mask's opacity comes from (the dialog's options); with none chosen the mask holds the layer's
// colours.
enum class Transparency { None = -1, AlphaChannel = 0, PrimaryColor = 1, LayerOpacity = 2 };

void Export_Layer_Png(Transparency option);
// Kind 0 writes the mask "png_mask.bmp" with the option's opacity, any other kind the colours "png_main.bmp".
// Throws FileError ("Error when writing file", with the file and why when it names them) when the bitmap
// cannot be written.
void Save_Layer_Bitmap(int16_t kind, int32_t layer, Transparency option);

}  // namespace lv
