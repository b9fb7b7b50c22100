#pragma once
// The circle transitions' mask: concentric solid discs of rising grey, painted from the outer radius R0 down
// by 1 while the radius is not below 0, each over the ones before, on a black W x H surface centred at
// (W / 2 - 1, H / 2 - 1), one pixel up and left of the middle; the red channel read back. A cell ends with
// the grey of the smallest disc that covers it: about 255 in the middle, 0 in the outermost ring and outside.
#include "core/DIB_Commands.h"
#include "host/HostObject.h"
#include "planes/ColorPlane.h"

#include <QImage>
#include <cstdint>

namespace lv {

// Sum: R0 = 0.24 x ((W + H) / 2 + W + H), real, its discs down to its fractional part. Root:
// R0 = nearest(0.24 x (sqrt(W x H) + W + H)), its discs down to radius 0.
enum class CircleRadius { Sum, Root };

double outerRadius(CircleRadius kind, int32_t W, int32_t H);
// The grey of the disc of radius r: 255 - nearest(r / R0 x 255); an R0 of 0 counts its quotient as 0.
int32_t discGrey(double r, double R0);

// The discs painted in order on a black picture of W x H pixels (rows 0 .. H - 1), in one pass: a pixel whose
// centre lies within r of the discs' centre is covered by the disc of radius r, and every disc, however small,
// covers the pixel nearest its centre. With red, each painted pixel's red byte goes to red's cell (x, y) too.
void paintDiscs(QImage& picture, int32_t W, int32_t H, CircleRadius kind, ColorPlane* red = nullptr);

// The mask for the host's picture (W, H its highest indices), drawn on surface, sized to the picture and kept
// out of sight, which keeps the drawing until the next build; without a surface, on a box of the build's
// own. The red bytes fill cells 1 .. W - 1 x 1 .. H - 1; rows 0 and H, then columns 0 and W repeat their
// inner neighbours. Where W or H is 0 the row or column to repeat is not on the plane: those cells stay 0.
ColorPlane Build_Circle_Mask(PictureBox* surface, HostObject& host, CircleRadius kind);

}  // namespace lv
