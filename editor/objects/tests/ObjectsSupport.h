// What the design-object tests share: a fake of the editor's services, a polygon shape to put
// under the outline object, a text to fit to it, a drawing canvas, and archives as bytes.
#pragma once

#include "editor/objects/stitchdata/EmbOne.h"
#include "editor/objects/path/EmbPath.h"
#include "editor/objects/base/ObjectHost.h"

#include "charts/ColData.h"
#include "shared/EmbThreadColArray.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// ---- The editor's services

class FakeHost : public CObjectHost {
public:
    FakeHost() { m_Default.m_Attr = CPathAttributes::BuiltIn(0); }

    const CPathSewing& GetDefaultSewing() const override { return m_Default; }
    UINT GetThreadID(int index) const override {
        if (index < 0)
            AfxThrowInvalidArgException();
        return index < int(m_Threads.size()) ? m_Threads[size_t(index)] : 103;
    }
    int GetThreadIndex(UINT id) const override {
        for (size_t i = 0; i < m_Threads.size(); ++i)
            if (m_Threads[i] == id)
                return int(i);
        return int(m_Threads.size());
    }
    BOOL GetTilePat(int index, CTilePat* pattern) const override { return Copy(m_TilePats, index, pattern); }
    BOOL GetMotifPat(int index, CTilePat* pattern) const override { return Copy(m_MotifPats, index, pattern); }
    int GetTilePatID(const CTilePat& pattern) override { return TakeIn(m_TilePats, pattern); }
    int GetMotifPatID(const CTilePat& pattern) override { return TakeIn(m_MotifPats, pattern); }
    CTilePatArray* GetTilePatArray() override { return &m_TilePats; }
    int GetSaveVersion() const override { return m_nSaveVersion; }
    int GetLoadVersion() const override { return m_nLoadVersion; }
    CSewOrderList& GetSewOrderList() override { return m_SewOrder; }
    // The thread list as the stitch segments see it: one thread per entry of m_Threads.
    CEmbThreadColArray* GetThreadColArray() override {
        m_ThreadList.RemoveAll();
        for (UINT id : m_Threads) {
            CEmbThreadCol thread("", RGB(0, 0, 0), "", 0, "", "", id);
            m_ThreadList.Add(thread);
        }
        return &m_ThreadList;
    }
    void SetPointEditResult(int result) override { m_nPointEditResult = result; }
    BOOL IsMultiNeedleHoop() const override { return m_bMultiNeedle; }
    BOOL IsDesignTurned90() const override { return m_bTurned90; }
    BOOL IsDividerMessageSuppressed() const override { return m_bDividerMessageOff; }

    int GetLanguageID() const override { return m_nLanguage; }
    // Recognisable stand-ins for the colour database: basic number n is id 1000 + n, and id i
    // is basic number i + 7.
    UINT ConvToSewID(WORD basic) const override { return 1000u + basic; }
    int ConvToBasicColor(UINT id) const override { return int(id) + 7; }
    COLORREF GetRGBValue(UINT id) const override { return RGB(BYTE(id), 0, 1); }
    // An empty database: every thread is drawn black, and no basic colour has a thread.
    CColData* GetColData() override { return &m_ColData; }
    void Beep() override { ++m_nBeeps; }
    void ShowMessage(UINT id) override { m_Messages.push_back(id); }
    void SetStatusText(UINT id) override { m_StatusTexts.push_back(id); }
    void OnSelectionChanged() override { ++m_nSelectionChanges; }
    void BackToSelect() override { ++m_nBackToSelect; }
    void SetProgressSource(int source) override { m_nProgressSource = source; }
    LONG_PTR SendProgressMessage(DWORD message, DWORD w, DWORD l) override {
        m_Progress.push_back({message, w, l});
        return 0;
    }
    // Counts the turns of the wait, in which a window would handle its messages.
    void WaitWhileWorking(const std::function<bool()>& finished) override {
        ++m_nWaits;
        while (!finished())
            ++m_nWaitTurns;
    }

    // The view shows m_nScale design units per pixel, design (0, 0) at pixel (0, 0).
    void LogicalToDevicePoint(CPoint& p) const override { p = CPoint(p.x / m_nScale, p.y / m_nScale); }
    void DeviceToLogicalPoint(CPoint& p) const override { p = CPoint(p.x * m_nScale, p.y * m_nScale); }
    void InvalidateObject(CEmbObj* object) override { m_Invalidated.push_back(object); }
    int GetDisplayMode() const override { return m_nDisplayMode; }
    void SetDisplayMode(int mode) override { m_nDisplayMode = mode; }
    void InvalidateView() override { ++m_nViewInvalidations; }
    void DrawMarkBitmap(UINT id, int x, int y) override { m_Pictures.push_back({id, x, y}); }
    void GetViewZoom(int& h, int& v) const override {
        h = m_nZoomH;
        v = m_nZoomV;
    }
    int GetMinimumZoom() const override { return m_nMinimumZoom; }
    CEmbObj* GetFirstSelected() const override { return m_pSelected; }
    void ClearSelection() override { m_pSelected = nullptr; }
    void SelectObjectOrGroup(CEmbObj* object) override { m_pSelected = object; }
    void UpdateSewingOrderWindow(BOOL keep, BOOL refresh) override { m_OrderUpdates.push_back({keep, refresh}); }
    void RefreshThreadColorTab() override { ++m_nColorTabRefreshes; }
    int GetCurrentTool() const override { return m_nTool; }

    struct Picture {
        UINT id;
        int x, y;
        bool operator==(const Picture&) const = default;
    };

    CPathSewing m_Default;
    std::vector<UINT> m_Threads;
    CTilePatArray m_TilePats;
    CTilePatArray m_MotifPats;
    int m_nSaveVersion = 92;
    int m_nLoadVersion = 92;
    CSewOrderList m_SewOrder;
    int m_nLanguage = 0;
    int m_nScale = 1;
    int m_nDisplayMode = 0;
    int m_nPointEditResult = -1;
    int m_nBeeps = 0;
    BOOL m_bMultiNeedle = FALSE;
    BOOL m_bTurned90 = FALSE;
    BOOL m_bDividerMessageOff = FALSE;
    std::vector<UINT> m_Messages;
    std::vector<UINT> m_StatusTexts;
    int m_nSelectionChanges = 0;
    int m_nBackToSelect = 0;
    int m_nViewInvalidations = 0;
    int m_nProgressSource = 0;
    std::vector<std::array<DWORD, 3>> m_Progress;
    int m_nWaits = 0;
    int m_nWaitTurns = 0;
    int m_nZoomH = 100;
    int m_nZoomV = 100;
    int m_nMinimumZoom = 10;
    CEmbObj* m_pSelected = nullptr;
    std::vector<std::pair<BOOL, BOOL>> m_OrderUpdates;
    int m_nColorTabRefreshes = 0;
    int m_nTool = 0;
    CColData m_ColData;
    CEmbThreadColArray m_ThreadList;
    std::vector<CEmbObj*> m_Invalidated;
    std::vector<Picture> m_Pictures;

private:
    static BOOL Copy(const CTilePatArray& table, int index, CTilePat* pattern) {
        if (index < 0 || index >= table.GetSize())
            return FALSE;
        *pattern = table.GetAt(index);
        return TRUE;
    }
    static int TakeIn(CTilePatArray& table, const CTilePat& pattern) {
        for (INT_PTR i = 0; i < table.GetSize(); ++i)
            if (table.GetAt(i) == pattern)
                return int(i);
        CTilePat copy(pattern);
        return int(table.Add(copy));
    }
};

// Installs a fake host for one test.
class HostTest : public ::testing::Test {
protected:
    HostTest() : m_previous(SetObjectHost(&host)) {}
    ~HostTest() override { SetObjectHost(m_previous); }

    FakeHost host;

private:
    CObjectHost* m_previous;
};

// ---- Shapes

// A polygon of anchors joined by straight anchor segments, each made of `steps` equal outline
// segments. A closed one returns to its first anchor.
class CTestShape : public CEmbPath {
public:
    CTestShape(std::vector<CPoint> anchors, BOOL open, int steps = 1)
        : CEmbPath(Bounds(anchors), open), m_anchors(std::move(anchors)), m_steps(steps) {
        UpdateShapeRect();
    }
    CTestShape(const CTestShape&) = default;

    void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) override {
        ++m_nOutlineBuilds;
        if (m_anchors.empty())
            return;
        polyline.AddPoint(m_anchors[0]);
        const size_t segments = m_bOpen ? m_anchors.size() - 1 : m_anchors.size();
        for (size_t k = 0; k < segments; ++k) {
            const CPoint a = m_anchors[k], b = m_anchors[(k + 1) % m_anchors.size()];
            for (int s = 1; s <= m_steps; ++s)
                polyline.AddPoint(CPoint(a.x + (b.x - a.x) * s / m_steps, a.y + (b.y - a.y) * s / m_steps));
            anchorEnds.Add(WORD(polyline.m_nCount - 1));
        }
    }
    int GetOutlinePointCount() override { return m_nPointCount; }
    // An edit of the shape, as the shape classes make them.
    void SetAnchor(size_t i, const CPoint& p) {
        m_anchors[i] = p;
        m_bOutlineDirty = TRUE;
        OnOutlineChanged();
    }

    // Every generation is counted; none makes stitches, so each part gets its placeholder.
    void GenerateLineStitches(int, CSew&) override { ++m_nLineBuilds; }
    void GenerateRegionStitches(int) override { ++m_nRegionBuilds; }
    void MakeZigzagLineFigure() override {
        ++m_nFigureBuilds;
        CEmbPath::MakeZigzagLineFigure();
    }

    CPolylineBufI& Outline() { return m_Outline; }
    CSew* UnderStitches() { return m_pUnderSew.get(); }

    std::vector<CPoint> m_anchors;
    int m_steps;
    int m_nPointCount = 10;
    int m_nOutlineBuilds = 0;
    int m_nLineBuilds = 0;
    int m_nRegionBuilds = 0;
    int m_nFigureBuilds = 0;

private:
    static CRect Bounds(const std::vector<CPoint>& points) {
        CRect r(points.empty() ? CPoint() : points[0], points.empty() ? CPoint() : points[0]);
        for (const CPoint& p : points)
            r.SetRect(std::min<int>(r.left, p.x), std::min<int>(r.top, p.y), std::max<int>(r.right, p.x),
                      std::max<int>(r.bottom, p.y));
        return r;
    }
};

// A square of side `side` from (x, y), its anchors clockwise on the page.
inline CTestShape Square(int side = 100, BOOL open = FALSE, int x = 0, int y = 0, int steps = 1) {
    return CTestShape({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, open, steps);
}

// A text fitted to an outline: its design object is an outline object, so that it holds stamps.
class FakeText : public CFittedText {
public:
    FakeText() : m_object(CRect(0, 0, 10, 10), FALSE) {}
    CEmbObj* GetTextObject() override { return &m_object; }
    void RecalcLayout() override { ++m_nLayouts; }
    void SetMovedMark(BOOL moved) override { m_bMoved = moved; }

    CEmbPath m_object;
    int m_nLayouts = 0;
    BOOL m_bMoved = FALSE;
};

inline CStampInfo Stamp(int cx, int cy, int width, int height, int angle = 0) {
    CStampInfo s;
    s.m_nCenterX = cx;
    s.m_nCenterY = cy;
    s.m_nWidth = width;
    s.m_nHeight = height;
    s.m_nAngle = angle;
    return s;
}

// ---- Stitch data

inline CSewSeg Seg(UINT color, std::initializer_list<CPoint> points, SewSegType type = SewSegStitch) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return CSewSeg(type, color, list, 1);
}
inline CSewSeg Feed(UINT color, CPoint from, CPoint to) { return Seg(color, {from, to}, SewSegFeed); }

// The segments as they are, without joins.
inline CSew SewOf(std::initializer_list<CSewSeg> segments) {
    CSew sew;
    for (const CSewSeg& seg : segments)
        sew.InsertAt(sew.GetSize(), seg);
    return sew;
}

// The stitches with their bounding box as the extent.
inline CMorvSew DataOf(const CSew& sew, const CMask& mask) {
    CMorvSew data;
    data.SetSewAndMask(sew, mask);
    return data;
}

inline CMorvSew DataOf(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return DataOf(sew, mask);
}

// A stitch list as text: "colour:(x,y x,y)" per segment, a feed marked "F", a satin column "S".
inline std::string Describe(const CSew& sew) {
    std::ostringstream out;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        const CPoints points = seg.GetPoints();
        out << (i ? " " : "") << seg.GetColor() << ":"
            << (seg.GetType() == SewSegFeed ? "F" : seg.GetType() == SewSegStitch ? "" : "S") << "(";
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            out << (k ? " " : "") << p.x << "," << p.y;
        }
        out << ")";
    }
    return out.str();
}

// The object's parts in object coordinates, " | " between parts.
inline std::string Describe(const CEmbOne& object) {
    std::vector<CSew> parts;
    object.CopyPartSews(parts);
    std::string text;
    for (size_t p = 0; p < parts.size(); ++p)
        text += (p ? " | " : "") + Describe(parts[p]);
    return text;
}

inline void PrintTo(const CColorPart& part, std::ostream* out) {
    *out << "{" << part.m_nFirst << ", " << part.m_nColor << "}";
}

inline CDWordArray Indexes(std::initializer_list<DWORD> values) {
    CDWordArray list;
    for (DWORD v : values)
        list.Add(v);
    return list;
}

// ---- Drawing

// A white 32-bit bitmap in a memory context showing `pixelsPerUnit` pixels per design unit (or,
// with a negative value, that many design units per pixel).
class Canvas {
public:
    Canvas(int width, int height, int scale = 1) : m_width(width), m_height(height) {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(scale < 0 ? -scale : 1, scale < 0 ? -scale : 1);
        dc.SetViewportExt(scale < 0 ? 1 : scale, scale < 0 ? 1 : scale);
    }
    ~Canvas() { dc.SelectObject(m_old); }

    COLORREF Pixel(int x, int y) const;
    int Count(COLORREF color) const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += Pixel(x, y) == color;
        return n;
    }

    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    int m_width, m_height;
};

// ---- Archives

using Bytes = std::vector<BYTE>;
enum class Medium { Memory, Disk };

inline std::string TempPath() {
    return (std::filesystem::temp_directory_path() / ("hoopdesk-objects-" + std::to_string(::getpid()) + ".bin"))
        .string();
}

inline Bytes Store(Medium medium, const std::function<void(CArchive&)>& write) {
    if (medium == Medium::Memory) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            write(ar);
            ar.Close();
        }
        Bytes bytes(size_t(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), UINT(bytes.size()));
        return bytes;
    }
    {
        CFile file(TempPath().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
        file.Close();
    }
    std::ifstream in(TempPath(), std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(TempPath());
    return bytes;
}

inline void Load(Medium medium, const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    if (medium == Medium::Memory) {
        CMemFile file;
        file.Write(bytes.data(), UINT(bytes.size()));
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        read(ar);
        return;
    }
    std::ofstream(TempPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    struct Remove {
        ~Remove() { std::filesystem::remove(TempPath()); }
    } remove;
    CFile file(TempPath().c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// A record built by hand: 16-bit words, 32-bit integers and floats, little-endian.
class Record {
public:
    Record& W(int v) { return Put(WORD(v)); }
    Record& Ws(std::initializer_list<int> values) {
        for (int v : values)
            W(v);
        return *this;
    }
    Record& I(int v) { return Put(v); }
    Record& F(float v) { return Put(v); }
    Record& Raw(const Bytes& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The CEmbObj record: the two rectangles and an identity placement.
    Record& Base(const CRect& shape, const CRect& bound) {
        Ws({shape.left, shape.top, shape.right, shape.bottom, bound.left, bound.top, bound.right, bound.bottom});
        return F(1).F(0).F(0).F(1).F(0).F(0);
    }
    // A whole CEmbPath record of a version-40 file: a closed outline with a run line and a fill,
    // its patterns at index 0 of the document's tables (which must hold one each).
    Record& Version40Path(const CRect& shape) {
        Base(shape, shape).Ws({0, 1, 1, 5}).Ws({20, 45, 20, 1}).Ws({0, 50, 50, 0, 0});
        Ws({1, 1, 45, 45, 6, 40, 30, 0, 1, 2, 3}).Ws({0, 75, 75, 0, 0, 0, 0});
        return Ws({0, 1, 0, 50, 50, 0, 0}).Ws({0, 0, 50, 50, 0, 0}).Ws({0, 0, 100});
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    template <class T> Record& Put(T v) {
        BYTE b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        m_bytes.insert(m_bytes.end(), b, b + sizeof(T));
        return *this;
    }
    Bytes m_bytes;
};
