// What the design-object tests share: a fake of the editor's services, a polygon shape to put
// under the outline object, a text to fit to it, a drawing canvas, and archives as bytes.
#pragma once

#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "testsupport/FakeDesignServices.h"

#include "charts/ColData.h"
#include "charts/EmbThreadColArray.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// The shared fake, with the built-in sewing as the document's default; its view keeps the
// selection list as the editing view does (an object selected already keeps its place).
class FakeHost : public testsupport::FakeDesignServices {
public:
    FakeHost() {
        m_Default.m_Attr = CPathAttributes::BuiltIn(0);
        m_pDefaultSewing = &m_Default;
        m_pPunchSewing = &m_Punch;
    }

    void AddToSelection(CEmbObj* object, BOOL pointEdit) override {
        FakeDesignServices::AddToSelection(object, pointEdit);
        if (!m_Selection.Find(object))
            m_Selection.AddTail(object);
    }
    void RemoveFromSelection(CEmbObj* object) override {
        FakeDesignServices::RemoveFromSelection(object);
        if (POSITION pos = m_Selection.Find(object))
            m_Selection.RemoveAt(pos);
    }

    CPathSewing m_Default;
    CPunchSewing m_Punch;
};

// ---- Shapes

// A polygon of anchors joined by straight anchor segments, each made of `steps` equal outline
// segments. A closed one returns to its first anchor.
class CTestShape : public CEmbPath {
public:
    CTestShape(const CDesignServices& design, std::vector<CPoint> anchors, BOOL open, int steps = 1)
        : CEmbPath(design, Bounds(anchors), open), m_anchors(std::move(anchors)), m_steps(steps) {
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
inline CTestShape Square(const CDesignServices& design, int side = 100, BOOL open = FALSE, int x = 0,
                         int y = 0, int steps = 1) {
    return CTestShape(design, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, open, steps);
}

// A text fitted to an outline: its design object is an outline object, so that it holds stamps.
class FakeText : public CFittedText {
public:
    explicit FakeText(const CDesignServices& design) : m_object(design, CRect(0, 0, 10, 10), FALSE) {}
    CEmbObj* GetTextObject() override { return &m_object; }
    void RecalcLayout() override { ++m_nLayouts; }
    void SetMovedMark(BOOL moved) override { m_bMoved = moved; }
    void MoveAlongPath(float change) override { m_fOffset += change; }

    CEmbPath m_object;
    float m_fOffset = 0.0f;
    int m_nLayouts = 0;
    BOOL m_bMoved = FALSE;
};

// A free-form line of plain anchors, one per point.
inline CEmbLine Polygon(const CDesignServices& design, std::initializer_list<CPoint> points, BOOL open) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return CEmbLine(design, CRect(0, 0, 100, 100), list, open);
}

// An anchor at (x, y) with the flags and its two handles.
inline CAnchorPoint Anchor(int x, int y, int flags = 0, CPoint h1 = {}, CPoint h2 = {}) {
    CAnchorPoint a;
    a.SetPoint(x, y);
    a.m_ctrl1.SetPoint(h1.x, h1.y);
    a.m_ctrl2.SetPoint(h2.x, h2.y);
    a.m_nFlags = flags;
    return a;
}

inline std::vector<CPoint> PointsOf(const CPolylineBufI& p) {
    return {p.m_pBuf.get(), p.m_pBuf.get() + p.m_nCount};
}

inline double DistanceToSegment(const CPoint& p, const CPoint& a, const CPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// How far the point lies from the object's outline as last built.
inline double DistanceToOutline(const CPoint& p, CEmbPath& path) {
    CPolylineBufI outline;
    path.GetOutline(outline);
    double best = 1e9;
    for (int i = 0; i + 1 < outline.m_nCount; ++i)
        best = std::min(best, DistanceToSegment(p, outline.m_pBuf[size_t(i)], outline.m_pBuf[size_t(i + 1)]));
    return best;
}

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

// Stitch data as the machine formats deliver it: the stitches and their extent.
struct StitchData {
    CSew sew;
    CMask mask;
};

inline StitchData DataOf(const CSew& sew, const CMask& mask) {
    return StitchData{sew, mask};
}

// The stitches with their bounding box as the extent.
inline StitchData DataOf(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return DataOf(sew, mask);
}

// A stitch-data object of the design made of the data.
inline CEmbOne StitchObject(const CDesignServices& design, const StitchData& data, int scalable) {
    return CEmbOne(design, data.sew, data.mask, scalable);
}
inline CEmbOne StitchObject(const CDesignServices& design, const StitchData& data, int scalable,
                            const CDWordArray& partStarts) {
    return CEmbOne(design, data.sew, data.mask, scalable, partStarts);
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

// Archives whose serialisation context carries the services of a design (none when empty), as the
// document's archives carry its own.
inline Bytes StoreArchive(Medium medium, const CDesignServices& design,
                          const std::function<void(CArchive&)>& write) {
    if (medium == Medium::Memory) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CDesignServices::Of(ar) = design;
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
        CDesignServices::Of(ar) = design;
        write(ar);
        ar.Close();
        file.Close();
    }
    std::ifstream in(TempPath(), std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(TempPath());
    return bytes;
}

inline void LoadArchive(Medium medium, const CDesignServices& design, const Bytes& bytes,
                        const std::function<void(CArchive&)>& read) {
    if (medium == Medium::Memory) {
        CMemFile file;
        file.Write(bytes.data(), UINT(bytes.size()));
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CDesignServices::Of(ar) = design;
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
    CDesignServices::Of(ar) = design;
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

// ---- A design

// A fake of the editor's services for one test: the objects it makes belong to its design, and
// its archives carry the design's services.
class HostTest : public ::testing::Test {
protected:
    Bytes Store(Medium medium, const std::function<void(CArchive&)>& write) const {
        return StoreArchive(medium, design, write);
    }
    void Load(Medium medium, const Bytes& bytes, const std::function<void(CArchive&)>& read) const {
        LoadArchive(medium, design, bytes, read);
    }

    FakeHost host;
    const CDesignServices design = host.Services();
};
