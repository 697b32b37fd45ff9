// The arithmetic of the preview dialogs, apart from their windows: how a design's extent is
// mapped into a preview area, how large a picture is kept, and where it is drawn.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <optional>

// Isotropic mapping of a design extent into an area: window extent (e, e), viewport extent
// (v, v), window origin (x0, y0); e <= 0 means nothing can be drawn.
struct StitchPreviewMapping {
    int e = 0;
    int v = 0;
    int x0 = 0;
    int y0 = 0;
};
// rw, rh: the area's size in pixels; the extent as left, top, width, height; margin 2 for the
// open dialog's preview (its v is the side less 2), 0 for the large preview.
StitchPreviewMapping MapStitchPreview(int rw, int rh, int left, int top, int width, int height, int margin);

// Picture size limits of the picture dialog's kept copy.
constexpr int PictureMinSide = 64;
constexpr int PictureMaxSide = 4096;
// The size a picture of w x h is kept at: the long side at most the maximum, else the short side
// at least the minimum, never past the maximum on the long side. Nothing for a picture with a
// side of 0 or less, which counts as not recognised.
std::optional<CSize> FitPictureSize(int w, int h, int minimum = PictureMinSide, int maximum = PictureMaxSide);
// Where a picture of pw x ph is drawn in a client rectangle: 1 pixel inside, keeping its
// proportions, centred on the shorter way.
CRect PictureDrawRect(const CRect& client, int pw, int ph);
