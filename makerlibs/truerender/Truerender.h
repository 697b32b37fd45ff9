// Truerender: stitches drawn as sewn thread, the suite's one realistic drawing (ThreadBands.h):
// each stitch between two needle points becomes an antialiased band of the thread's width, its
// colour running along it from the dark colour of CColData::GetTruerenderColor at its ends to the
// light one a little before its middle; later stitches lie on top of earlier ones, and nothing
// casts a shadow.
//
// The renderer keeps no state between calls: the same records give the same pixels. Large
// pictures are drawn in horizontal bands on all cores; every band draws every stitch that touches
// it, in the stitches' order, so the picture does not depend on the number of bands.
//
// Meaning of the control values (TR_ControlData):
// - threadThickness: the thread's width in tenths of the standard thread, which is 0.4 mm wide
//   (50: 0.4 mm, 100: 0.8 mm). At least one pixel is drawn.
// - contrast: the shading contrast in tenths (50: the standard contrast); its tenth is the
//   contrast step of GetTruerenderColor.
// - backgroundIndex: the background as an entry of the drawing layer's default palette of twenty
//   colours (19: white, 7: light grey); indices outside it give white.
// - styleName: the look; "DEFAULT" is the only one, and every name draws it.
// - unitsPerInch: design units per inch of the stitch points (254: tenths of a millimetre); it
//   turns the thread's width into design units. Zero or less counts as 254.
// - extentWidth, extentHeight, canvasWidth, canvasHeight and options: carried for the callers;
//   the picture follows the extent record and the output size instead.
// - brightness: 0 to 10, the brightness step of GetTruerenderColor (5: standard).
// - sheen, shadow, lightX, lightY, ambient: carried for the callers' records; the one drawing has
//   no gloss, no shadow and no light of a direction, so that the same stitches look the same in
//   every program and whichever way they were sewn.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <cstdint>

// One point of a stitch run in design units.
struct TR_Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The point that ends one stitch segment and starts the next within a run.
inline constexpr TR_Point TR_SegmentSeparator{-9000, -9000};

struct TR_ControlData {
    TR_ControlData();

    int threadThickness;
    int contrast;
    int backgroundIndex;
    char styleName[256];
    int unitsPerInch;
    int extentWidth;
    int extentHeight;
    int canvasWidth;
    int canvasHeight;
    int brightness;
    int sheen;
    int shadow;
    float lightX;
    float lightY;
    float ambient;
    int options[2];
};

// Stitches of one thread colour: each stitch segment is the separator followed by its needle
// points; a stitch joins two consecutive points of one segment only.
struct TR_StitchRun {
    COLORREF color = 0; // RGB of the thread
    int reserved = 0;
    int pointCount = 0;
    const TR_Point* points = nullptr;
};

struct TR_StitchRunList {
    int runCount = 0;
    int segmentCount = 0; // stitch segments of the design (for the callers' information)
    const TR_StitchRun* runs = nullptr;
};

// The part of the design to show, in design units, and the caller's screen colour depth (the
// bitmap made is always 32 bits per pixel, which every context of the drawing layer draws).
struct TR_Extent {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    int colorDepth = 0;
};

struct TR_BitmapDraw {
    TR_BitmapDraw();

    // The stitches' bounds in design units (note the order).
    int left;
    int right;
    int top;
    int bottom;
    int reserved;
    // The bitmap's size in pixels (TR_RenderToBitmap).
    int outputWidth;
    int outputHeight;
};

struct TR_Parameter {
    HDC dc = nullptr;
    const TR_ControlData* control = nullptr;
    const TR_StitchRunList* runs = nullptr;
    const TR_Extent* extent = nullptr;
    const TR_BitmapDraw* bitmap = nullptr;
};

// The largest bitmap side TR_RenderToBitmap makes.
inline constexpr int TR_MaxOutputSide = 8192;

// A new bitmap of exactly outputWidth × outputHeight pixels: the background, and over it the
// stitch runs with the extent record fitted into the bitmap (aspect kept, centred). An empty
// extent gives the background alone. No bitmap (null) without control data or bitmap record, or
// for an output side of 0 or less or above TR_MaxOutputSide. The caller deletes the bitmap.
HBITMAP TR_RenderToBitmap(const TR_Parameter* parameter);

// Draws the stitch runs into the device context under its mapping (stitch points are logical
// units), over the background, which fills the context's clip box. FALSE, with nothing drawn,
// without a context or control data.
BOOL TR_DrawRealistically(const TR_Parameter* parameter);
