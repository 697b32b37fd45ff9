// The stroke tracer on any outline a face could hand over: contours that cross themselves, touch,
// double back, enclose nothing or are far too big. It answers with nothing or with strokes whose
// rails and runs are finite points, and it stops soon after the program's time limit cancels it.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "fuzz/layouts/GlyphStrokesLayout.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

bool GlyphFuzzFinite(const glyphtrace::Contour& rail) {
    for (const glyphtrace::Quad& q : rail)
        for (const float v : {q.x0, q.y0, q.cx, q.cy, q.x1, q.y1})
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

int FuzzGlyphStrokes(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    glyphtrace::StrokeOptions options;
    options.sewingOrder = (input.Byte() & 1) != 0;
    options.rasterCapPixels = 50 + input.Byte();
    const glyphtrace::Outline outline = GlyphStrokesLayout::ReadOutline(input.Rest());
    // The program's worker cancels a conversion at its time limit; here after one second, half
    // what a campaign allows an input, so that the cancel is seen within it on a busy machine.
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(1), [&] { return finished; }))
            cancel = true;
    });
    const auto elements = glyphtrace::TraceStrokes(outline, options, &cancel);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    if (!elements)
        return 0;
    for (const glyphtrace::StrokeElement& element : *elements) {
        FUZZ_CHECK(element.kind == 0 || element.kind == 1);
        for (const glyphtrace::Point& p : element.run)
            FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        for (const glyphtrace::Stroke& stroke : element.strokes)
            FUZZ_CHECK(GlyphFuzzFinite(stroke.rail1) && GlyphFuzzFinite(stroke.rail2));
    }
    return 0;
}
