// A tracing engine over a silent tracing program with the font maker's two thread colours, for
// the outline file's fuzz target and its seeds.
#pragma once

#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/TraceGlobals.h"
#include "tracer/engine/file/OutlineFile.h"
#include "tracer/engine/top/Othc.h"

struct OutlineEngine {
    struct Program : CSilentTraceProgram {
        Program() { m_colours.InitColorDB_Glyphwright(); }
        CColData& Colours() { return m_colours; }
    } program;
    CTraceGlobals globals{program};
    COthc model{program, globals};

    int LiveItems() {
        int n = 0;
        for (int i = 0; i < model.CurrentStep().GetCount(); ++i)
            n += !model.CurrentStep().Entry(i).IsDeleted();
        return n;
    }
};
