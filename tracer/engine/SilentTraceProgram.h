// A tracing program without a window, for benchmarks and fuzz targets: it answers every question
// with nothing and pumps no message.
#pragma once

#include "charts/ColData.h"
#include "tracer/engine/TraceProgram.h"

class CSilentTraceProgram : public ITraceProgram {
public:
    int GetLanguage() const override { return 0; }
    const CColData& GetColData() const override { return m_colours; }
    int GetTraceTool() const override { return 0; }
    void SetTraceTool(int) override {}
    void Beep() override {}
    void ShowSystemModalMessage(UINT) override {}
    void SetStatusPaneText(const char*) override {}
    int GetProgressOfferedWidth() const override { return 0; }
    bool FindOrCreateProgress(int, int) override { return false; }
    bool HasProgress() const override { return false; }
    void SetProgressRange(int) override {}
    int GetProgressRange() const override { return 0; }
    void SetProgressPos(int) override {}
    void RemoveProgress() override {}
    void RecalcStatusBarAndRedraw() override {}
    void PumpOneMessage() override {}

protected:
    CColData m_colours;
};
