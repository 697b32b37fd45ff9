// The requests both programs' TrueType converters make of a face: the character's code in the
// face's code page, the glyph's metrics at the 500-unit ascent, and its outline and strokes from
// the tracer. A tracer request runs on the generation runner: the caller waits at most the wait
// limit with the window kept alive, then the request's cancel flag is raised and the tracer
// waited for; the request then fails.
#pragma once

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "stitch/model/Mask.h"

#include "platform/core/base/Types.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CTTFontList;
class IGenerationHost;

// The height of a letter's box above its leading: the ascent less the internal leading; a face
// whose leading is as large as its ascent or larger (Windows metrics far beyond the em) has the
// em's own ascent instead. Never 0 or less: such a box turns the letter over.
int LetterBoxHeight(const glyphtrace::TextMetrics& metrics);

class CGlyphRequests {
public:
    // How long a caller waits for the tracer before it gives up on the glyph.
    static constexpr std::chrono::milliseconds kDefaultWaitLimit{30000};

    // faces: the installed faces whose first entry lends the request its height and width (none
    // in tests of the geometry alone). host: whose workers trace and which keeps the window alive
    // while a request waits (none: a thread of the request's own, waited for plainly).
    explicit CGlyphRequests(CTTFontList* faces = nullptr, std::chrono::milliseconds waitLimit = kDefaultWaitLimit,
                            IGenerationHost* host = nullptr)
        : m_pFaces(faces), m_WaitLimit(waitLimit), m_pHost(host) {}

    // The face list's GetGlyphCode (an empty list's without faces).
    WORD GetGlyphCode(LOGFONTA& lf, WORD character);

    struct Metrics {
        int blackBoxX = 0, blackBoxY = 0;
        int originX = 0, originY = 0;
        CMask extent;
    };
    // The glyph's extent at the 500-unit ascent and its black box; lf's height becomes the
    // measuring height (or the full list entry's). Nothing when the face or the glyph cannot be
    // measured (lf may then have changed).
    std::optional<Metrics> MeasureGlyph(LOGFONTA& lf, WORD character, BOOL subtractLeading);

    struct TracedOutline {
        glyphtrace::Outline outline;
        double capHeight = 0;
    };
    // The glyph's outline; nothing when the tracer fails, gives up, is cancelled or runs past the
    // wait limit.
    std::optional<TracedOutline> TraceOutline(const LOGFONTA& lf, WORD code);
    // The outline's strokes, ordered for sewing unless SetSewingOrder(false).
    std::optional<std::vector<glyphtrace::StrokeElement>> TraceStrokes(const TracedOutline& traced);

    // The glyph's strokes as the tracer gives them and the origin their points are taken less:
    // the outline's left and bottom edge. Nothing when a request fails or a contour has no
    // segments.
    struct TracedStrokes {
        std::vector<glyphtrace::StrokeElement> elements;
        float originX = 0, originY = 0;
    };
    std::optional<TracedStrokes> TraceStrokeElements(const LOGFONTA& lf, WORD code);

    // Runs on the tracer's thread before it traces, with the request's cancel flag: a test holds
    // the tracer back with it. A hook must return once the flag is set.
    using TraceHook = std::function<void(const std::atomic<bool>& cancel)>;
    void SetTraceHookForTest(TraceHook hook) { m_TraceHook = std::move(hook); }
    // The stroke request gives the columns ordered for sewing and joined by runs inside the glyph;
    // without, as found.
    void SetSewingOrder(bool order) { m_SewingOrder = order; }

private:
    template <class T> std::optional<T> RunRequest(const std::function<std::optional<T>(const std::atomic<bool>&)>& work);

    CTTFontList* m_pFaces;
    std::chrono::milliseconds m_WaitLimit;
    IGenerationHost* m_pHost; // borrowed
    TraceHook m_TraceHook;
    bool m_SewingOrder = true;
};
