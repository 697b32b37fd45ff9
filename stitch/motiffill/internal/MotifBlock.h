// The motif fill of a block: the block developed into a straight strip, the strip covered with
// motif cells by the motif fill from the block's entry corner to its exit corner, and every path
// divided at the motif run pitch and mapped back into the block. The block segment hands over its
// rails, its rungs with pull compensation, its kind and the expander's settings, and receives the
// needle points through addNeedlePoint.
#pragma once

#include "stitch/expander/Expander2Settings.h"
#include "stitch/motiffill/MotifStitch.h"
#include "stitch/model/SewFigSeg.h"

#include "geometry/FPoint.h"

#include <functional>

using NeedlePointSink = std::function<void(const CFPoint&)>;

void ExpandMotifBlock(const CExpander2Settings& settings, SewFigSegType kind, const CFPoints& side1,
                      const CFPoints& side2, const CFPoints& rung1, const CFPoints& rung2,
                      const NeedlePointSink& addNeedlePoint);

// The motif paths over the strip, from the entry corner to the exit corner that the block's kind
// gives; a strip shorter than 5 units gets the straight line between the two.
void FillStripWithMotifs(const CExpander2Settings& settings, SewFigSegType kind, const CFPoints& strip1,
                         const CFPoints& strip2, CMFOpenPathArray* paths);

// Each path divided at runPitch (steps along a strip border first cut into parts of at most 30
// units, so that they follow the curved rails), mapped into the block and handed on, points
// within 3 units of the last one left out. The paths are released.
void SewMotifPaths(CMFOpenPathArray* paths, const CFPoints& side1, const CFPoints& side2,
                   const CFPoints& strip1, const CFPoints& strip2, float runPitch,
                   const NeedlePointSink& addNeedlePoint);

// One cell of the motif fill from a motif's pattern, scaled from the 1024-unit box to its width
// and height; a pattern that is not one piece gives the straight line across the middle.
void LoadMotifSlot(const CTilePat& pattern, int width, int height, int hArrange, int vArrange, int* vCode,
                   int* hCode, tagMFMotif* slot);
