// The colour work of the tracing program's picture stage, beside the imaging control: the median
// filter of a level, the reduction to 8 bits with an optimised palette of n colours without
// dithering (k-means with a fixed seed, so the same picture always gives the same palette), and
// a picture handed over as a packed DIB at its own depth (an 8-bit picture with its palette).
#pragma once

#include "platform/core/memory/GlobalMemory.h"

#include <QImage>

namespace PictureColours {

// The median of aperture 2 x level + 1 (level 0 to 20; 0 and others below 1 leave the picture
// as it is). The result is 24 bits (RGB888).
QImage Filter(const QImage& picture, int level);
// The number of different colours.
long CountColours(const QImage& picture);
// An 8-bit picture (Indexed8) of at most colours colours chosen for this picture; colours 0: the
// picture's own colours when it has at most 256, else 256. Null for a null picture.
QImage ReduceTo8Bits(const QImage& picture, int colours);
// The colour-count slider's position (0 to 18) as a number of colours: 2 to 16, then 32 to 256.
int ColoursOfStep(int step);
// The packed DIB (40-byte header, colour table, bottom-up rows) of the picture: 8 bits with its
// colour table for an Indexed8 picture, else 24 bits. A new moveable block, the caller's; null
// without a picture or memory.
HGLOBAL PackedDib(const QImage& picture);

} // namespace PictureColours
