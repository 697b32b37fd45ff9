// Machine stitch blocks for the card tests, shaped as the card needs them: a stitch header of the
// design's size, a few stitches per colour, previews, and when asked thread display data and
// colour codes.
#pragma once

#include "charts/MExeEmb.h"

#include <memory>
#include <vector>

struct CardDesignRecipe {
    int colours = 1;
    int width = 800; // 0.1 mm
    int height = 800;
    bool display = false;
    bool codes = false;
    bool marker = false;
    int seed = 0;
};

std::unique_ptr<CMExeEmb> MakeCardDesign(const CardDesignRecipe& recipe);
