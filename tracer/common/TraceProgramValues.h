// CTraceProgramValues: the values the whole tracing program shares, one object the application
// owns and hands to the frame, the view, the dialogs and the engine's program side: the design
// stage, the current tool and busy state, the unit, the view's colours and grid, the colours and
// kinds the attribute controls offer, the pens' brush size and the default sewing attributes.
// The design page (size, turn, custom size) stays with the engine's CPageGeometry.
#pragma once

#include "tracer/common/DefaultAttrs.h"
#include "tracer/common/TraceHost.h"

#include <utility>

// BusyState values.
enum TraceBusy : int { BUSY_IDLE = 0, BUSY_RUNNING = 1, BUSY_PREVIEW = 2 };

class CTraceProgramValues {
public:
    explicit CTraceProgramValues(TraceHostRecord host) : m_host(std::move(host)), m_defaults(m_host) {}
    CTraceProgramValues(const CTraceProgramValues&) = delete;
    CTraceProgramValues& operator=(const CTraceProgramValues&) = delete;

    const TraceHostRecord& Host() const { return m_host; }
    bool IsJapanese() const { return m_host.language == kJapaneseLanguage; }
    CTraceDefaultAttrs& Defaults() { return m_defaults; }
    const CTraceDefaultAttrs& Defaults() const { return m_defaults; }

    // DesignStage: 1 picture ... 7 stitch preview, 0 before the first document.
    int designStage = 0;
    int toolCode = 0;
    int busyState = BUSY_IDLE;
    // "sysunit": 0 millimetres, 1 inches.
    int systemUnit = 0;
    // Entries of the default palette of twenty colours (7 light grey, 19 white).
    int backColorIndex = 7;
    int pageColorIndex = 19;
    // "IsMultiSheet": the page is one of the multi-position list (the page itself is the
    // engine's CPageGeometry).
    int multiSheet = 0;
    int showGrid = 0;
    int withAxes = 0;
    // Millimetres ("gridsize" holds hundredths).
    float gridSize = 5.0f;
    // Thread colour indexes (colour id - 1) of new lines and areas.
    int lineColorIndex = 0;
    int regionColorIndex = 0;
    // The kinds the sewing-attribute stage's controls offer, 0 while that target does not apply.
    int offeredLineKind = 0;
    int offeredRegionKind = 0;
    // The line-image pens' and erasers' brush in image pixels.
    int brushWidth = 1;
    int brushHeight = 1;

    bool IsInch() const { return systemUnit == 1; }
    // The grid size in tenths of a millimetre, as the ribbon's grid size edit holds it.
    int GridSizeTenths() const { return int(gridSize * 10.0f + 0.5f); }

private:
    TraceHostRecord m_host;
    CTraceDefaultAttrs m_defaults;
};

// BusyState for a scope: set as it starts and the previous value back on every way out, an
// exception included.
class CBusyScope {
public:
    CBusyScope(CTraceProgramValues& values, int state) : m_values(values), m_nPrevious(values.busyState) {
        values.busyState = state;
    }
    ~CBusyScope() { m_values.busyState = m_nPrevious; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    CTraceProgramValues& m_values;
    int m_nPrevious;
};
