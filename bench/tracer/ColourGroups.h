// The benchmarks' traced design for the sewing order: squares in rows of 30, each in a colour of
// its own, so that each is one colour group and one frame.
#pragma once

#include "tracer/engine/model/Geocore.h"
#include "tracer/engine/top/Othc.h"

#include <memory>

inline void AddColourGroups(COthc& model, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = 500.0f + float(i % 30) * 700.0f, y = 500.0f + float(i / 30) * 700.0f;
        AreaItem* area = model.NewAreaItem();
        area->points = std::make_unique<ItemPoints>(ItemPoints{{x, y}, {x + 600, y}, {x + 600, y + 600}, {x, y + 600}});
        CGeocore::NormaliseAreaFrame(area);
        area->regionColour = i;
        area->regionSew.regionKind = TRACE_REGION_FILL;
        model.CurrentStep().AppendEntry(0, 0, area, nullptr, 0, nullptr);
    }
}
