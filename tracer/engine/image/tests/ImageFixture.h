// What the image side's tests share: a byte plane drawn from rectangles, and a tracer context
// over a recording program.
#pragma once

#include "tracer/engine/model/tests/EngineFixture.h"

#include <cstdint>
#include <functional>
#include <vector>

struct Plane {
    Plane(int w, int h) : width(w), height(h), bytes(size_t(w) * h, 0) {}
    uint8_t& at(int x, int y) { return bytes[size_t(y) * width + x]; }
    void Fill(int left, int top, int w, int h, uint8_t value = 1) {
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                at(x, y) = value;
    }
    int Count(uint8_t value) const {
        int n = 0;
        for (uint8_t b : bytes)
            n += b == value;
        return n;
    }
    int width, height;
    std::vector<uint8_t> bytes;
};

struct ImageContext {
    RecordingProgram program;
    CTraceProgress progress{program};
};

// A program whose pumped message runs a handler once, at the given count of pumps.
class ReleasingProgram : public RecordingProgram {
public:
    std::function<void()> onPump;
    int releaseAt = 0;
    void PumpOneMessage() override {
        RecordingProgram::PumpOneMessage();
        if (onPump && pumps == releaseAt)
            onPump();
    }
};
