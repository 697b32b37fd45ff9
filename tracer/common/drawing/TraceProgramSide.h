// CTraceProgramSide: the part of the engine's ITraceProgram that the program's shared values and
// routines answer (the stage, the unit, the attribute controls' colours and records, the thread
// colours, the spokes and the turned frame); the program's application derives from it and
// answers the rest (its windows, dialogs and status bar).
#pragma once

#include "tracer/common/TraceProgramValues.h"
#include "tracer/common/drawing/ThreadColours.h"
#include "tracer/engine/TraceProgram.h"

class CTraceProgramSide : public ITraceProgram {
public:
    CTraceProgramSide(CTraceProgramValues& values, CThreadColours& colours) : m_values(values), m_colours(colours) {}

    int GetLanguage() const override { return m_values.Host().language; }
    int GetTraceTool() const override { return m_values.toolCode; }
    void SetTraceTool(int tool) override { m_values.toolCode = tool; }
    int GetStage() const override { return m_values.designStage; }
    int GetTraceUnit() const override { return m_values.systemUnit; }
    int GetRegionColorIndex() const override { return m_values.regionColorIndex; }
    int GetLineColorIndex() const override { return m_values.lineColorIndex; }
    const LineSewRecord& GetLineSewRecord() const override { return m_values.Defaults().LineRecord(); }
    SewAttrRecord& GetDefaultSewAttr() override { return m_values.Defaults().GetDefaultSewAttr(); }
    COLORREF GetThreadColorRGB(int index) const override { return m_colours.ThreadIndexToRGB(index); }
    CPen* GetThreadColorPen(int width, int index) override { return m_colours.GetObjectPen(width, index); }
    CBrush* GetThreadColorBrush(int index) override { return m_colours.GetObjectBrush(index); }
    // The outline file's reader registered new thread colours: the palette is made again from the
    // database at its next use.
    void RebuildThreadPalette() override { m_colours.DeleteThreadPalette(); }
    CPalette* GetThreadPalette() override { return m_colours.GetThreadPalette(); }
    void DrawXorRotatedFrame(CDC* dc, const RECT& frame, double angle) override;
    void DrawXorSpokes(CDC* dc, const POINT* points, int count) override;

protected:
    CTraceProgramValues& m_values;
    CThreadColours& m_colours;
};
