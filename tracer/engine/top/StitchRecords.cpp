/*
 * Sets conversion records to their starting values and empties their buffers.
 */
#include "tracer/engine/top/StitchRecords.h"

#include <cstring>

void InitRenderSettings(RenderSettingsRecord& record) {
    // Also clears the pointers, so callers set those afterwards.
    record = RenderSettingsRecord();
    record.width = 50;
    record.height = 50;
    record.lightAngle = 19;
    record.lightLevel = 254;
    // The last byte stays zero from the reset above and ends the name.
    std::strncpy(record.name, "DEFAULT", sizeof record.name - 1);
    record.quality = 1;
    record.threadWidth = 5;
    record.shading = 1;
    record.gloss = 0.5f;
    record.shadow = 0.5f;
}

void InitStippleParams(StippleParamsRecord& record) {
    record = StippleParamsRecord();
    record.spacing = 100.0f;
    record.length = 20.0f;
    record.last = 1;
}

void FreeStippleParams(StippleParamsRecord& record) {
    record.pointBuffers.clear();
    // Clearing alone keeps the capacity; this asks for the memory back.
    record.pointBuffers.shrink_to_fit();
    record.buffer.clear();
    record.buffer.shrink_to_fit();
}

void ClearPair(WordPair& pair) { pair.first = pair.second = 0; }

void FreeBuffer(std::vector<uint8_t>& holder) {
    holder.clear();
    holder.shrink_to_fit();
}
