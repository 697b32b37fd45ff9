// What the engine reads through the program's shared side: the values, the default records and
// the thread colours.
#include "tracer/common/drawing/TraceProgramSide.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

namespace {

// The program's own part: nothing of it is asked here.
class Program : public CTraceProgramSide {
public:
    using CTraceProgramSide::CTraceProgramSide;
    // Returns the member by reference, so whatever receives it must not outlive this object.
    const CColData& GetColData() const override { return colData; }
    // From here on the overrides are inert: they do nothing or answer false, zero or empty text,
    // so a call that reached one would leave the tested values alone.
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
    COLORREF GetNewLineColor() const override { return 0; }
    void DrawXorFrame(CDC*, const RECT&, UINT) override {}
    void DrawXorRect(CDC*, const RECT&) override {}
    void DrawPointMarkers(CDC*, const POINT*, int, const CDWordArray*, int, int) override {}
    void DrawXorPolyline(CDC*, const POINT*, int, const CDWordArray*) override {}
    void DrawSnapMarker(CDC*, POINT) override {}
    bool IsTracingView(CDC*) const override { return false; }
    bool RunHoleDialog(COthc&, AreaItem&, int, bool&) override { return false; }
    bool HasStampDialog() const override { return false; }
    bool IsStampDialogLoaded() const override { return false; }
    bool ValidateStampDialog() override { return false; }
    void GetStampDialogValues(CTilePat&, int&, int&, int&) const override {}
    std::string LoadText(UINT) const override { return {}; }
    void ShowMessage(UINT) override {}
    CColData colData;
};

// Values are set on one side and read on the other, which shows that both work on the same state
// and not on copies.
TEST(TraceProgramSide, TheEngineReadsTheProgramsValues) {
    TraceHostRecord host;
    // The language has to be in the host record before the values and the colours are built from
    // it.
    host.language = 1041;
    CTraceProgramValues values(host);
    CColData colData;
    CThreadColours colours(colData, values.Host().language);
    // Declared after the values and the colours, so it is destroyed before them.
    Program program(values, colours);
    // Calling through the interface reference exercises the view the engine has.
    ITraceProgram& engineSide = program;

    // These are changed after the program object was built, so the getters below must read them
    // live.
    values.designStage = 6;
    values.systemUnit = 1;
    values.lineColorIndex = 4;
    values.regionColorIndex = 9;
    // The opposite direction: the engine sets the tool and the program's values must show it.
    engineSide.SetTraceTool(31);
    EXPECT_EQ(values.toolCode, 31);
    EXPECT_EQ(engineSide.GetStage(), 6);
    EXPECT_EQ(engineSide.GetTraceUnit(), 1);
    EXPECT_EQ(engineSide.GetLineColorIndex(), 4);
    EXPECT_EQ(engineSide.GetRegionColorIndex(), 9);
    EXPECT_EQ(engineSide.GetLanguage(), 1041);

    // No set file anywhere: the region record keeps the Japanese edition's built-in values.
    EXPECT_EQ(engineSide.GetDefaultSewAttr().density, 40);
    values.Defaults().SetDefaultLineKind(TRACE_LINE_ZIGZAG);
    EXPECT_EQ(engineSide.GetLineSewRecord().kind, TRACE_LINE_ZIGZAG);

    // Index 69 is one of the fixed white entries under language 1041, so this also proves that the
    // language reached the colours.
    EXPECT_EQ(engineSide.GetThreadColorRGB(69), RGB(255, 255, 255));
    CPen* pen = engineSide.GetThreadColorPen(2, 3);
    EXPECT_EQ(engineSide.GetThreadColorPen(2, 3), pen);
    // The count is read from the object handed to the program, so a separate pen store behind the
    // interface would leave it at zero.
    EXPECT_EQ(colours.PensMade(), 1) << "one kept pen for the engine and the program";
    EXPECT_NE(engineSide.GetThreadColorBrush(-1), nullptr);
}

} // namespace
