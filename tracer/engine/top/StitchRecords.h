// The records the tracing program's stitch conversion hands on: the realistic preview's settings
// for our realistic renderer and the stippling parameters for the meander fill. The engine fills
// them with their starting values; the conversion sets what it needs and passes them on.
#pragma once

#include "platform/core/base/Types.h"

#include <cstdint>
#include <vector>

class CDC;

struct RenderSettingsRecord {
    CDC* dc = nullptr;
    void* stitches = nullptr;
    int width = 0;       // 50
    int height = 0;      // 50
    int lightAngle = 0;  // 19
    int lightLevel = 0;  // 254
    char name[256] = {}; // "DEFAULT"
    int quality = 0;     // 1
    int threadWidth = 0; // 5
    int shading = 0;     // 1
    float gloss = 0.0f;  // 0.5
    float shadow = 0.0f; // 0.5
    void* callback = nullptr;
    int count = 0;
    int flags = 0;
};

struct StippleParamsRecord {
    std::vector<std::vector<int32_t>> pointBuffers; // each a count-prefixed point array
    std::vector<int32_t> buffer;
    int mode = 0;
    float spacing = 0.0f; // 100.0
    float length = 0.0f;  // 20.0
    int last = 0;         // 1
};

// Two words the conversion clears together.
struct WordPair {
    int first = 0;
    int second = 0;
};

void InitRenderSettings(RenderSettingsRecord& record);
void InitStippleParams(StippleParamsRecord& record);
void FreeStippleParams(StippleParamsRecord& record);
void ClearPair(WordPair& pair);
void FreeBuffer(std::vector<uint8_t>& holder);
