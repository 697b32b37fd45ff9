// A tracing program without a window, for benchmarks and fuzz targets: it answers every question
// with nothing and pumps no message.
#pragma once

#include "charts/ColData.h"
#include "tracer/engine/SewAttrRecord.h"
#include "tracer/engine/TraceProgram.h"

// The answers agree with each other, so progress and dialog code takes its early exits: no
// progress element exists, none can be created, and no stamp dialog is present. The palette
// functions are not overridden and keep the interface's defaults.
class CSilentTraceProgram : public ITraceProgram {
public:
    // Any id but 1041 selects the Western defaults, which matches the density 45 that m_sewAttr is
    // constructed with.
    int GetLanguage() const override { return 0; }
    const CColData& GetColData() const override { return m_colours; }
    int GetTraceTool() const override { return 0; }
    void SetTraceTool(int) override {}
    void Beep() override {}
    void ShowSystemModalMessage(UINT) override {}
    void SetStatusPaneText(const char*) override {}
    // Zero is below the smallest width CTraceProgress accepts, so it does not go on to ask for a
    // progress element.
    int GetProgressOfferedWidth() const override { return 0; }
    bool FindOrCreateProgress(int, int) override { return false; }
    bool HasProgress() const override { return false; }
    void SetProgressRange(int) override {}
    int GetProgressRange() const override { return 0; }
    void SetProgressPos(int) override {}
    void RemoveProgress() override {}
    void RecalcStatusBarAndRedraw() override {}
    void PumpOneMessage() override {}
    // A real stage rather than 0, which is no DesignStage value.
    int GetStage() const override { return STAGE_FIGURE; }
    int GetTraceUnit() const override { return 0; }
    // Indexes are thread id - 1, so -1 names no thread.
    int GetRegionColorIndex() const override { return -1; }
    int GetLineColorIndex() const override { return -1; }
    const LineSewRecord& GetLineSewRecord() const override { return m_lineSew; }
    // Hands out the member itself, so what the engine writes stays for later calls on this object.
    SewAttrRecord& GetDefaultSewAttr() override { return m_sewAttr; }
    COLORREF GetNewLineColor() const override { return 0; }
    COLORREF GetThreadColorRGB(int) const override { return 0; }
    CPen* GetThreadColorPen(int, int) override { return nullptr; }
    CBrush* GetThreadColorBrush(int) override { return nullptr; }
    void DrawXorFrame(CDC*, const RECT&, UINT) override {}
    void DrawXorRect(CDC*, const RECT&) override {}
    void DrawXorRotatedFrame(CDC*, const RECT&, double) override {}
    void DrawPointMarkers(CDC*, const POINT*, int, const CDWordArray*, int, int) override {}
    void DrawXorPolyline(CDC*, const POINT*, int, const CDWordArray*) override {}
    void DrawSnapMarker(CDC*, POINT) override {}
    void DrawXorSpokes(CDC*, const POINT*, int) override {}
    bool IsTracingView(CDC*) const override { return false; }
    // The output is set as well as the result, so a caller that reads it after a cancelled dialog
    // finds a defined value.
    bool RunHoleDialog(COthc&, AreaItem&, int, bool& changed) override {
        changed = false;
        return false;
    }
    bool HasStampDialog() const override { return false; }
    bool IsStampDialogLoaded() const override { return false; }
    bool ValidateStampDialog() override { return false; }
    // The pattern is left as the caller passed it; only the three numbers are written.
    void GetStampDialogValues(CTilePat&, int& width, int& height, int& angle) const override {
        width = height = angle = 0;
    }
    std::string LoadText(UINT) const override { return {}; }
    void ShowMessage(UINT) override {}

protected:
    CColData m_colours;
    LineSewRecord m_lineSew;
    SewAttrRecord m_sewAttr;
};
