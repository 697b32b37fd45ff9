// Filling one motif slot of the motif fill's input from a pattern and its settings.
#pragma once

#include "stitch/motiffill/MotifStitch.h"
#include "stitch/patterns/TilePat.h"

// The arrangements go in as given when 1 or 2, else as 0; the motif line is the first polygon of
// the pattern's only piece (a straight line across the middle when the pattern has no piece,
// several pieces or an empty polygon), scaled from the 1024-unit pattern box to width x height.
void SetMotifInput(const CTilePat& pattern, int width, int height, int hArrange, int vArrange, int& vArrangeField,
                   int& hArrangeField, tagMFMotif& motif);
void SetMotifInputF(const CTilePat& pattern, float width, float height, int hArrange, int vArrange,
                    int& vArrangeField, int& hArrangeField, tagMFMotif& motif);
