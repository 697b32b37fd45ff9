// What the top layer's tests share: a recording tracing program that also draws its XOR
// feedback, an engine over it, memory device contexts to read pixels back, and lines and areas
// from design points.
#pragma once

#include "tracer/engine/model/tests/EngineFixture.h"
#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Stands in for the program around the engine: it answers the engine's questions from public
// fields a test can set, and logs each drawing request as text while inverting pixels. The fixture
// below builds the engine over this program, and its helpers make items, append them to the
// current step and read back their state and world position. Items are made first and enter the
// step only when added. The memory canvas supplies a real context, so a test can compare pixels
// before and after a drag; a null context is accepted too and draws nothing.
class TopProgram : public RecordingProgram {
public:
    int GetStage() const override { return stage; }
    int GetTraceUnit() const override { return unit; }
    int GetRegionColorIndex() const override { return regionColour; }
    int GetLineColorIndex() const override { return lineColour; }
    const LineSewRecord& GetLineSewRecord() const override { return lineSew; }
    // Handed out as a modifiable reference, so what the engine writes lands in sewAttr, where a
    // test can read it.
    SewAttrRecord& GetDefaultSewAttr() override { return sewAttr; }
    COLORREF GetNewLineColor() const override { return RGB(0, 0, 0); }

    // Indices below 99 are fixed greys whose places depend on the language: 97 is light grey, but
    // in Japanese 68 is. A negative index becomes 94 or 65, which match no grey and so give black.
    // From 99 up threadColours decides, with dark blue for an index it lacks.
    COLORREF GetThreadColorRGB(int index) const override {
        const bool jp = language == kJapaneseLanguage;
        if (index < 0)
            index = jp ? 65 : 94;
        if (index < 99) {
            if (index == (jp ? 69 : 98))
                return RGB(255, 255, 255);
            if (index == (jp ? 68 : 97))
                return RGB(192, 192, 192);
            if (index == (jp ? 67 : 96))
                return RGB(128, 128, 128);
            if (index == (jp ? 66 : 95))
                return RGB(64, 64, 64);
            return RGB(0, 0, 0);
        }
        const auto it = threadColours.find(index);
        return it == threadColours.end() ? RGB(0, 0, 128) : it->second;
    }
    // The program owns the pen and replaces it on each call, so a returned pointer is good only
    // until the next call. A negative index gives a dotted grey pen one pixel wide, whatever width
    // was asked for.
    CPen* GetThreadColorPen(int width, int index) override {
        pen = std::make_unique<CPen>();
        if (index < 0)
            pen->CreatePen(PS_DOT, 1, RGB(64, 64, 64));
        else
            pen->CreatePen(PS_SOLID, width, GetThreadColorRGB(index));
        return pen.get();
    }
    CBrush* GetThreadColorBrush(int index) override {
        // Negative indices are turned into 98 here, before the lookup, so they don't take the path
        // to black that GetThreadColorRGB has for them. The brush lives until the next call, like
        // the pen.
        brush = std::make_unique<CBrush>(GetThreadColorRGB(index < 0 ? 98 : index));
        return brush.get();
    }

    // The drawing subroutines draw a one-pixel outline with R2_NOT, so that drawing twice
    // restores every pixel, and record what they were asked.
    void DrawXorFrame(CDC* dc, const RECT& frame, UINT mask) override {
        // The mask goes into the text, so a test can check which handles were asked for by
        // comparing strings, such as "frame 255".
        calls.push_back("frame " + std::to_string(mask));
        frames.push_back(frame);
        NotOutline(dc, frame);
    }
    void DrawXorRect(CDC* dc, const RECT& rect) override {
        calls.push_back("rect");
        NotOutline(dc, rect);
    }
    void DrawXorRotatedFrame(CDC* dc, const RECT& frame, double angle) override {
        calls.push_back("rotated");
        // The angle is only recorded. The outline drawn is the unturned frame, which still cancels
        // when the same frame is drawn twice.
        angles.push_back(angle);
        NotOutline(dc, frame);
    }
    void DrawPointMarkers(CDC*, const POINT*, int count, const CDWordArray* selected, int start,
                          int flags) override {
        // Draws nothing. A selection count of -1 means no list was passed, as distinct from 0 for
        // an empty one.
        calls.push_back("markers " + std::to_string(count) + " " + std::to_string(selected ? selected->GetSize() : -1) +
                        " " + std::to_string(start) + " " + std::to_string(flags));
    }
    void DrawXorPolyline(CDC* dc, const POINT* points, int count, const CDWordArray*) override {
        calls.push_back("polyline " + std::to_string(count));
        // The text is logged before this check, so calls with a null context or a single point
        // still show up in calls.
        if (dc && count > 1) {
            const int old = dc->SetROP2(R2_NOT);
            dc->Polyline(points, count);
            dc->SetROP2(old);
        }
    }
    void DrawSnapMarker(CDC* dc, POINT at) override {
        calls.push_back("snap");
        NotOutline(dc, RECT{at.x - 3, at.y - 3, at.x + 4, at.y + 4});
    }
    void DrawXorSpokes(CDC*, const POINT*, int) override { calls.push_back("spokes"); }
    // A null context is never the view's, even when tracingView is null.
    bool IsTracingView(CDC* dc) const override { return dc && (!tracingView || dc == tracingView); }
    std::string LoadText(UINT id) const override {
        static const std::map<UINT, std::string> texts{{514, "mm"}, {515, "in"},       {5004, "W"},
                                                       {5005, "H"}, {5070, "deg"},     {57345, "Ready"}};
        // An id outside the table gives an empty text, so a missing entry shows up as a gap in the
        // status line.
        const auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    void ShowMessage(UINT id) override { shownMessages.push_back(id); }
    // The hole dialog switches the holes at the points given, then ends with OK or Cancel.
    bool RunHoleDialog(COthc&, AreaItem& copy, int zoom, bool& changed) override {
        ++holeDialogs;
        holeDialogZoom = zoom;
        changed = false;
        // The compound assignment doesn't short-circuit, so each click is applied even after one
        // has set changed. The copy is altered whatever holeOk says; on Cancel it is for the
        // caller to drop it.
        for (const CPoint& p : holeClicks)
            changed |= COthc::ToggleHoleAt(&copy, p.x, p.y) != 0;
        return holeOk;
    }
    bool HasStampDialog() const override { return stampDialog; }
    bool IsStampDialogLoaded() const override { return stampLoaded; }
    bool ValidateStampDialog() override { return stampValid; }
    void GetStampDialogValues(CTilePat& pattern, int& width, int& height, int& angle) const override {
        pattern = stampPattern;
        width = stampWidth;
        height = stampHeight;
        angle = stampAngle;
    }

    static void NotOutline(CDC* dc, const RECT& r) {
        if (!dc)
            return;
        const int old = dc->SetROP2(R2_NOT);
        // The stock pen makes the outline one pixel wide whatever pen the caller has selected. Pen
        // and drawing mode are put back afterwards, so the caller's next drawing isn't inverted.
        CPen* oldPen = static_cast<CPen*>(dc->SelectStockObject(BLACK_PEN));
        // The last point is one below the first so that the closing stroke stays off the corner
        // where the outline began; inverted twice in one outline, that corner would look undrawn.
        const POINT p[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top + 1}};
        dc->Polyline(p, 5);
        dc->SelectObject(oldPen);
        dc->SetROP2(old);
    }

    int stage = STAGE_FIGURE;
    int unit = 0;
    // 120 lies above the fixed greys, so it is dark blue unless a test enters another colour in
    // threadColours.
    int regionColour = 120;
    int lineColour = 120;
    LineSewRecord lineSew;
    SewAttrRecord sewAttr;
    std::map<int, COLORREF> threadColours;
    std::unique_ptr<CPen> pen;
    std::unique_ptr<CBrush> brush;
    // Grows in call order through the whole test; clear it just before the step whose calls are to
    // be compared.
    std::vector<std::string> calls;
    std::vector<RECT> frames;
    std::vector<double> angles;
    std::vector<UINT> shownMessages;
    CDC* tracingView = nullptr; // null: every context is the view's
    std::vector<CPoint> holeClicks;
    bool holeOk = true;
    int holeDialogs = 0, holeDialogZoom = 0;
    bool stampDialog = false, stampLoaded = true, stampValid = true;
    CTilePat stampPattern;
    int stampWidth = 100, stampHeight = 50, stampAngle = 0;
};

// A 32-bit bitmap in a memory context.
class MemCanvas {
public:
    MemCanvas(int width, int height, COLORREF background = RGB(255, 255, 255)) : w(width), h(height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        // Must come before the fill: a new memory context holds a 1 x 1 monochrome bitmap, and the
        // background would go there. The previous bitmap is kept for the destructor.
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, background);
    }
    // Takes the bitmap out of the context before the members are destroyed, since GDI doesn't
    // delete a bitmap that is still selected.
    ~MemCanvas() { dc.SelectObject(old); }
    COLORREF Pixel(int x, int y) const { return dc.GetPixel(x, y); }
    // Row by row, so pixel (x, y) is at y * w + x, and two snapshots of one canvas can be compared
    // as a whole.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(Pixel(x, y));
        return out;
    }
    int Count(COLORREF c) const {
        int n = 0;
        for (COLORREF p : Pixels())
            n += p == c;
        return n;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    int w, h;
};

class TopTest : public ::testing::Test {
protected:
    // Runs after each test body, so a walk that was cut short fails the test even if its results
    // looked right.
    void TearDown() override { EXPECT_EQ(model.GetWalkFaults(), 0) << "a walk stopped at the step limit"; }

    LineItem* Line(std::initializer_list<CFPoint> design) { return Line(std::vector<CFPoint>(design)); }
    // Takes points in design coordinates. Normalising needs the points in place and sets the
    // item's frame from them; afterwards read positions through World, not from the points
    // directly.
    LineItem* Line(const std::vector<CFPoint>& design) {
        LineItem* line = model.NewLineItem();
        line->points = std::make_unique<ItemPoints>(design);
        CGeocore::NormaliseLineFrame(line);
        return line;
    }
    AreaItem* Area(std::initializer_list<CFPoint> design) {
        AreaItem* area = model.NewAreaItem();
        area->points = std::make_unique<ItemPoints>(design);
        CGeocore::NormaliseAreaFrame(area);
        return area;
    }
    // Entries are appended in the order given, so the first item added to an empty step is entry
    // 0.
    void Add(std::initializer_list<TraceItem*> items, int state = STATE_NONE) {
        for (TraceItem* item : items)
            model.CurrentStep().AppendEntry(0, 0, item, nullptr, state, nullptr);
    }
    // Item ids in use: every live item and copy holds one.
    int IdsInUse() {
        int n = 0;
        // Ids start at 1 and run up to the table's length inclusive; a kind of 0 marks a free one.
        for (int id = 1; id <= model.GetIdTable().GetLength(); ++id)
            n += model.GetIdTable().KindOf(id) != 0;
        return n;
    }
    int EntryOf(const TraceItem* item) { return model.CurrentStep().IndexOfItem(item); }
    // The item has to be in the current step, because its index goes to Entry without a check.
    int StateOf(const TraceItem* item) { return model.CurrentStep().Entry(EntryOf(item)).state; }
    static CFPoint World(const LineItem* line, int i) {
        const ItemPoints& p = *line->points;
        // A negative index counts from the end: with 5 points, -1 reads point 4.
        const CFPoint& local = p[size_t(i < 0 ? int(p.size()) + i : i)];
        CFPoint w;
        CGeocore::ItemToWorld(line, w, local.x, local.y);
        return w;
    }
    // Links side 1 of the line to side 0 of the same line, so one item forms a closed outline.
    static void Close(LineItem* line) { SetLinkPair(line, 1, line, 0, true); }
    // Deleted entries keep their place in the step, so its count alone would be too high; entries
    // that aren't lines are passed over as well.
    std::vector<LineItem*> VisibleLines() {
        std::vector<LineItem*> out;
        CObjlst& step = model.CurrentStep();
        for (int i = 0; i < step.GetCount(); ++i)
            if (!step.Entry(i).IsDeleted())
                if (LineItem* l = AsLine(step.Entry(i).item))
                    out.push_back(l);
        return out;
    }

    // The order of these members matters: the engine is built from the program, page and progress,
    // so they must come before it, and it is destroyed before them.
    TopProgram program;
    CPageGeometry page;
    CTraceProgress progress{program};
    COthc model{program, page, progress};
    // At zoom 1000 one pixel is one model unit, so tests can use design coordinates as mouse
    // positions.
    TraceViewInfo view{1000, CRect(0, 0, 400, 300)};
};
