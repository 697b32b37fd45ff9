// What the tests of the design's stitch data share: stitch lists from brace lists, an outline
// object whose parts' stitches, colours and entry and exit points the test sets, a recording fake
// of the view and frame with a stand-in for the view's stitch clip, and a document fixture.
#pragma once

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace stitchdata {

struct Seg {
    SewSegType type = SewSegStitch;
    UINT color = 20;
    std::vector<CPoint> points;
    int cut = 1;
};

inline CPoints PointsOf(const std::vector<CPoint>& points) {
    CPoints out;
    for (const CPoint& p : points)
        out.Add(p);
    return out;
}

// The segments as they are, no feed put between them.
inline CSew SewOf(std::initializer_list<Seg> segs) {
    CSew sew;
    for (const Seg& s : segs)
        sew.InsertAt(sew.GetSize(), CSewSeg(s.type, s.color, PointsOf(s.points), s.cut));
    return sew;
}

// A run of stitches along a line from (x0, y) to (x1, y), one needle point every step units.
inline std::vector<CPoint> Line(int x0, int x1, int y, int step = 20) {
    std::vector<CPoint> points;
    for (int x = x0; x0 <= x1 ? x <= x1 : x >= x1; x += x0 <= x1 ? step : -step)
        points.push_back(CPoint(x, y));
    if (points.back().x != x1)
        points.push_back(CPoint(x1, y));
    return points;
}

inline std::vector<CPoint> AllPoints(const CSew& sew, bool withFeeds = false) {
    std::vector<CPoint> all;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() == SewSegFeed && !withFeeds)
            continue;
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            all.push_back(p);
        }
    }
    return all;
}

// An outline object whose three parts are what the test sets: the stitches, whether each is
// sewn, its colour, and its entry and exit points (the first and last stitch point unless set).
class CStubPart : public CEmbPath {
public:
    explicit CStubPart(const CDesignServices& services) : CEmbPath(services, CRect(0, 0, 100, 100), FALSE) {}

    // A 10 mm square, so that line figures and entry points have an outline to follow.
    void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) override {
        const CPoint corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
        polyline.AddPoint(corners[0]);
        for (int k = 1; k < 5; ++k) {
            polyline.AddPoint(corners[k]);
            anchorEnds.Add(WORD(polyline.m_nCount - 1));
        }
    }
    CSew* GetRegionStitches(int) override { return &m_Sews[0]; }
    CSew* GetLineStitches(int) override { return &m_Sews[1]; }
    CSew* GetRegion2Stitches(int) override { return &m_Sews[2]; }
    BOOL IsPartSewn(int part) override { return Valid(part) && m_Sewn[size_t(part)]; }
    UINT GetPartColor(int part) override { return Valid(part) ? m_Colors[size_t(part)] : 0; }
    CPoint GetStartPoint(int part) override {
        if (Valid(part) && m_bStartSet[size_t(part)])
            return m_Starts[size_t(part)];
        return Valid(part) && m_Sews[size_t(part)].GetSize() ? m_Sews[size_t(part)].GetStartPoint()
                                                             : CPoint();
    }
    CPoint GetEndPoint(int part) override {
        if (Valid(part) && m_bEndSet[size_t(part)])
            return m_Ends[size_t(part)];
        return Valid(part) && m_Sews[size_t(part)].GetSize() ? m_Sews[size_t(part)].GetEndPoint() : CPoint();
    }
    BOOL IsCutLine() override { return m_bCutLine; }
    CRect GetPartRect(int part) override {
        CRect rect;
        if (Valid(part))
            m_Sews[size_t(part)].GetMinRect(&rect, 1);
        return rect;
    }
    BOOL HitTestStitches(const CPoint& point, int part) override {
        return Valid(part) && m_Sews[size_t(part)].Contains(point);
    }
    // Records the part and the sewing switches the call saw; throws when asked to.
    void Draw(CDC*, int part, BOOL flag) override {
        m_Draws.push_back({part, flag, GetLineSew(), GetRegionSew()});
        if (m_bThrowOnDraw)
            throw std::runtime_error("drawing failed");
    }

    // One part: its stitches, sewn, in a colour.
    void SetPart(int part, const CSew& sew, UINT color = 20) {
        m_Sews[size_t(part)] = sew;
        m_Sewn[size_t(part)] = TRUE;
        m_Colors[size_t(part)] = color;
    }
    void SetEntryExit(int part, CPoint start, CPoint end) {
        m_Starts[size_t(part)] = start;
        m_Ends[size_t(part)] = end;
        m_bStartSet[size_t(part)] = m_bEndSet[size_t(part)] = true;
    }

    struct DrawCall {
        int part;
        BOOL flag;
        BOOL lineSew;
        BOOL regionSew;
    };
    std::array<CSew, 3> m_Sews;
    std::array<BOOL, 3> m_Sewn{};
    std::array<UINT, 3> m_Colors{20, 20, 20};
    std::array<CPoint, 3> m_Starts{};
    std::array<CPoint, 3> m_Ends{};
    std::array<bool, 3> m_bStartSet{};
    std::array<bool, 3> m_bEndSet{};
    BOOL m_bCutLine = FALSE;
    bool m_bThrowOnDraw = false;
    std::vector<DrawCall> m_Draws;

private:
    static bool Valid(int part) { return part >= 0 && part < 3; }
};

// The view's stitch clip as a stand-in: the object's needle points inside the rectangle grown by
// the allowance, each run of them a stitch segment; feeds are left out.
inline BOOL KeepPointsInside(CEmbOne* object, const CRect& rect, int allowance, CSew* out) {
    CRect grown = rect;
    grown.InflateRect(allowance, allowance);
    const CSew* sew = object->GetSew();
    for (int i = 0; i < sew->GetSize(); ++i) {
        const CSewSeg seg = sew->GetAt(i);
        if (seg.GetType() == SewSegFeed)
            continue;
        const CPoints points = seg.GetPoints();
        CPoints run;
        auto flush = [&] {
            if (run.GetSize() >= 2)
                out->InsertAt(out->GetSize(), CSewSeg(SewSegStitch, seg.GetColor(), run, 1));
            run = CPoints();
        };
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            if (p.x >= grown.left && p.x <= grown.right && p.y >= grown.top && p.y <= grown.bottom)
                run.Add(p);
            else
                flush();
        }
        flush();
    }
    return out->GetSize() > 0;
}

// The view and frame as the stitch data sees them: what they answer is set by the test, the
// clip is a function the test may replace, and every progress message is recorded.
class CRecordingDocServices : public CWindowlessDocServices {
public:
    CEmbOne* GetStitchEditObject() override { return m_pStitchEdit; }
    CEmbObj* GetPointEditTarget() override { return m_pPointEditTarget; }
    BOOL IsViewShowingHooping() override { return m_bShowsHooping; }
    BOOL IsViewShowingHoopPart() override { return m_bShowsHoopPart; }
    BOOL IsPrintPreview() override { return m_bPrintPreview; }
    const CSewOrderList* GetViewOrderList() override { return m_pViewOrder; }
    void GetSelectionFrameRect(CRect* rect) override { *rect = m_SelectionFrame; }
    void GetAllObjectsFrameRect(CRect* rect) override { *rect = m_AllObjectsFrame; }
    void SetUpStitchSimulation(int mode) override { m_Simulations.push_back(mode); }
    BOOL ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) override {
        m_Clips.push_back({object, rect, allowance, m_ObjectsDuringClip()});
        return m_Clip(object, rect, allowance, out);
    }
    void SetProgressKind(int kind) override { m_ProgressKinds.push_back(kind); }
    void SendProgressMessage(UINT message, int wParam, int lParam) override {
        m_Progress.push_back({message, wParam, lParam});
    }

    struct ClipCall {
        CEmbOne* object;
        CRect rect;
        int allowance;
        int objectsInDesign;
    };
    struct Progress {
        UINT message;
        int wParam;
        int lParam;
        bool operator==(const Progress& o) const {
            return message == o.message && wParam == o.wParam && lParam == o.lParam;
        }
    };
    CEmbOne* m_pStitchEdit = nullptr;
    CEmbObj* m_pPointEditTarget = nullptr;
    BOOL m_bShowsHooping = FALSE;
    BOOL m_bShowsHoopPart = FALSE;
    BOOL m_bPrintPreview = FALSE;
    const CSewOrderList* m_pViewOrder = nullptr;
    CRect m_SelectionFrame;
    CRect m_AllObjectsFrame;
    std::vector<int> m_Simulations;
    std::function<BOOL(CEmbOne*, const CRect&, int, CSew*)> m_Clip = KeepPointsInside;
    std::function<int()> m_ObjectsDuringClip = [] { return 0; };
    std::vector<ClipCall> m_Clips;
    std::vector<int> m_ProgressKinds;
    std::vector<Progress> m_Progress;
};

// A document with the recording services, the windowless design services and the minimum
// thread-cut length 20. The objects are the fixture's; the document's lists only point to them.
struct StitchDocFixture : ::testing::Test {
    StitchDocFixture() {
        colData.InitColorDB_Glyphwright();
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.m_nMinimumThreadCutLength = 20;
        host.m_ObjectsDuringClip = [this] { return int(doc.m_ObjList.GetCount()); };
    }
    ~StitchDocFixture() override {
        doc.m_SewOrderList.RemoveAll();
        doc.m_ObjList.RemoveAll();
    }

    CStubPart& AddStub() {
        auto stub = std::make_unique<CStubPart>(windowless.Services());
        CStubPart& made = *stub;
        doc.m_ObjList.AddTail(&made);
        objects.push_back(std::move(stub));
        return made;
    }
    // A stitch-data object of the stitches, in the design and its sewing order.
    CEmbOne& AddStitchData(const CSew& sew, int scalable = 1) {
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto one = std::make_unique<CEmbOne>(windowless.Services(), sew, mask, scalable);
        CEmbOne& made = *one;
        doc.m_ObjList.AddTail(&made);
        made.AppendSewOrderElements(doc.m_SewOrderList);
        made.GetSew();
        objects.push_back(std::move(one));
        return made;
    }
    void Order(CEmbObj& object, int part, int threadCut = 1) {
        CSewOrderElement element(&object, part);
        element.m_bThreadCut = threadCut;
        doc.m_SewOrderList.AddTail(element);
    }
    // A custom page of the size in millimetres on a partial hoop, with an overlap in mm.
    void CustomPage(int width, int height, int partial = 0, float overlap = 10.0f) {
        doc.m_WrkSheet.SetSheet(1, 0, UserHoopInfo(), 0, width, height, partial, overlap, 7, 19);
    }
    void Hoop(int sheetId) {
        doc.m_WrkSheet.SetSheet(0, sheetId, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19);
    }

    CColData colData;
    CRecordingDocServices host;
    std::vector<std::unique_ptr<CEmbObj>> objects;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
};

} // namespace stitchdata
