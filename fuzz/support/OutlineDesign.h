// A tracing engine over a silent tracing program with the font maker's two thread colours, for
// the outline file's fuzz target and its seeds.
#pragma once

#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/file/OutlineFile.h"
#include "tracer/engine/top/Othc.h"

struct OutlineEngine {
    struct Program : CSilentTraceProgram {
        Program() { m_colours.InitColorDB_Glyphwright(); }
        CColData& Colours() { return m_colours; }
    } program;
    CPageGeometry page;
    CTraceProgress progress{program};
    COthc model{program, page, progress};

    int LiveItems() {
        int n = 0;
        for (int i = 0; i < model.CurrentStep().GetCount(); ++i)
            n += !model.CurrentStep().Entry(i).IsDeleted();
        return n;
    }
};
