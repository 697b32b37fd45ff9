// Small traced designs for the stitch conversion: squares and straight lines placed in model
// units (20 to the millimetre), sewn at the natural scale.
#pragma once

#include "tracer/engine/top/tests/TopFixture.h"
#include "tracer/stitches/DesignStitches.h"

#include <vector>

class StitchTest : public TopTest {
protected:
    AreaItem* Square(float x, float y, float side, int colour, BYTE kind = TRACE_REGION_FILL) {
        AreaItem* area = Area({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
        area->regionColour = colour;
        area->regionSew.regionKind = kind;
        return area;
    }
    LineItem* Straight(float x0, float y0, float x1, float y1, int colour, BYTE kind = TRACE_LINE_RUN) {
        LineItem* line = Line({{x0, y0}, {x1, y1}});
        line->colour = colour;
        line->lineSew.kind = kind;
        return line;
    }
    // The colour ids of the stitch list's segments, each run of one id once.
    static std::vector<UINT> ColourRuns(const CSew& sew) {
        std::vector<UINT> out;
        for (int i = 0; i < sew.GetSize(); ++i) {
            const UINT id = sew.GetAt(i).GetColor();
            if (out.empty() || out.back() != id)
                out.push_back(id);
        }
        return out;
    }
    static int Count(const CSew& sew, SewSegType type) {
        int n = 0;
        for (int i = 0; i < sew.GetSize(); ++i)
            n += sew.GetAt(i).GetType() == type;
        return n;
    }
    static int Points(const CSew& sew, SewSegType type) {
        int n = 0;
        for (int i = 0; i < sew.GetSize(); ++i)
            if (sew.GetAt(i).GetType() == type)
                n += sew.GetAt(i).GetPoints().GetSize();
        return n;
    }
    CSew& Build(int scale = CDesignStitches::kNaturalScale) {
        stitches.MarkChanged();
        failed = -1;
        CSew* sew = stitches.BuildDesignSew(scale, &failed);
        EXPECT_NE(sew, nullptr);
        return sew ? *sew : empty;
    }

    CDesignStitches stitches{model};
    int failed = 0;
    CSew empty;
};
