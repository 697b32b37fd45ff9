// Letters and texts for the lettering tests: font shapes built by hand from satin columns, a fake
// of the font services that hands them out, and a small TrueType letter with hand-made glyph
// contours whose face switch can be told to fail.
#pragma once

#include "editor/model/lettering/EmbNText.h"
#include "shared/letters/FntPunch.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/LetterOutlineCache.h"
#include "shared/letters/OneLetter.h"
#include "editor/model/objects/base/PathAttributes.h"

#include "testsupport/FakeDesignServices.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <memory>
#include <vector>

namespace lettertest {

// A satin column between two rails given as (rail 1, rail 2) point pairs.
inline CSewFigSeg Column(const std::vector<std::pair<CPoint, CPoint>>& pairs, SewFigSegType type = SewFigBlock12) {
    CPoints points;
    for (const auto& [a, b] : pairs) {
        points.Add(a);
        points.Add(b);
    }
    return CSewFigSeg(type, points, 120);
}

// A vertical stem from (x0..x1) and y0 to y1, rungs every 20 units.
inline CSewFigSeg Stem(int x0, int x1, int y0, int y1) {
    std::vector<std::pair<CPoint, CPoint>> pairs;
    for (int y = y0; y <= y1; y += 20)
        pairs.push_back({CPoint(x0, y), CPoint(x1, y)});
    return Column(pairs);
}

// A horizontal bar from x0 to x1 between y0 and y1.
inline CSewFigSeg Bar(int x0, int x1, int y0, int y1) {
    std::vector<std::pair<CPoint, CPoint>> pairs;
    for (int x = x0; x <= x1; x += 20)
        pairs.push_back({CPoint(x, y0), CPoint(x, y1)});
    return Column(pairs);
}

// Half a ring about (cx, cy) between radii r1 < r2, from angle a0 to a1 degrees.
inline CSewFigSeg HalfRing(int cx, int cy, int r1, int r2, int a0, int a1) {
    std::vector<std::pair<CPoint, CPoint>> pairs;
    for (int a = a0; a <= a1; a += 15) {
        const double t = a * 3.14159265358979 / 180.0;
        pairs.push_back({CPoint(int(std::lround(cx + r1 * std::cos(t))), int(std::lround(cy + r1 * std::sin(t)))),
                         CPoint(int(std::lround(cx + r2 * std::cos(t))), int(std::lround(cy + r2 * std::sin(t))))});
    }
    return Column(pairs);
}

inline std::unique_ptr<CFntPunch> Figure(const std::vector<CSewFigSeg>& segments) {
    CSewFig fig;
    for (const CSewFigSeg& s : segments)
        fig.Add(s);
    auto punch = std::make_unique<CFntPunch>();
    punch->SetSewFig(fig);
    punch->UpdateShapeRect();
    return punch;
}

// A shape of the cell 300..600 high and left..right wide; each figure one column.
inline COneLetter Shape(int left, int right, const std::vector<CSewFigSeg>& columns) {
    COneLetter shape;
    shape.m_Left = left;
    shape.m_Right = right;
    shape.m_Mask.SetMask(left, 300, right, 600, 0, 0, 0, 0);
    for (const CSewFigSeg& c : columns)
        shape.AddFigure(Figure({c}));
    return shape;
}

// H: two stems and a bar; i: a stem and a dot; O: two half rings.
inline COneLetter ShapeH() { return Shape(300, 560, {Stem(320, 360, 320, 580), Bar(360, 500, 430, 470), Stem(500, 540, 320, 580)}); }
inline COneLetter ShapeI() { return Shape(300, 400, {Stem(330, 370, 400, 580), Stem(330, 370, 320, 360)}); }
inline COneLetter ShapeO() {
    return Shape(300, 600, {HalfRing(450, 450, 90, 140, 90, 270), HalfRing(450, 450, 90, 140, -90, 90)});
}

// The font services fake: shapes by (font, code); the rest recorded.
class FakeFonts : public IFontServices {
public:
    BOOL LoadFontLetter(WORD code, int fontId, COneLetter* shape) override {
        const auto found = m_Shapes.find({fontId, code});
        if (found == m_Shapes.end()) {
            shape->MakePlaceholderBox();
            return FALSE;
        }
        *shape = found->second;
        return TRUE;
    }
    CLetterOutlineCache* LetterOutlines() override { return m_LetterOutlines.get(); }
    BOOL FontFileExists(int fontId) override {
        for (const auto& [key, shape] : m_Shapes)
            if (key.first == fontId)
                return TRUE;
        return FALSE;
    }
    // A glyph is a square of runs in the colour, 100 units wide, offset by the code; the codes of
    // m_GlyphFails cannot be made.
    BOOL MakeTrueTypeGlyphRegion(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out) override {
        m_GlyphFaces.push_back(face->lfFaceName);
        if (m_WhileConverting)
            m_WhileConverting();
        if (m_GlyphFails.count(code))
            return FALSE;
        CPoints square;
        for (const CPoint& p : {CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100), CPoint(0, 0)})
            square.Add(CPoint(p.x + code % 7, p.y));
        out->m_Sew.RemoveAll();
        out->m_Sew.Add(CSewSeg(SewSegStitch, color, square, 1));
        out->m_Mask = CMask(0, 100, 100, 100, 0, 0, 0, 0);
        return TRUE;
    }
    BOOL MakeTrueTypeGlyphOutline(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out, CPolylineBufArray* region,
                                  CPolylineBufArray* line) override {
        if (!MakeTrueTypeGlyphRegion(face, code, color, out))
            return FALSE;
        CPolylineBufI ring;
        for (const CPoint& p : {CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100), CPoint(0, 0)})
            ring.AddPoint(p);
        region->assign(1, ring);
        line->assign(1, ring);
        return TRUE;
    }
    void BeginTrueTypeProgress(int n) override { m_Progress.push_back(n); }
    void EndTrueTypeProgress() override { m_Progress.push_back(-1); }
    const LOGFONTA* FindLogFont(const CString&) override { return nullptr; }
    CString GetVerticalFace(const CString& face) override { return face; }
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter& letter) override;
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter& letter) override { return letter.Clone(); }

    std::map<std::pair<int, WORD>, COneLetter> m_Shapes;
    // As the font library keeps them; shared by copies.
    std::shared_ptr<CLetterOutlineCache> m_LetterOutlines = std::make_shared<CLetterOutlineCache>();
    std::vector<int> m_Progress; // -1 for an end
    std::set<WORD> m_GlyphFails;
    std::vector<std::string> m_GlyphFaces; // the faces glyphs were asked of, in order
    // Run as each conversion starts: what a repaint during the conversion's wait would see.
    std::function<void()> m_WhileConverting;
};

// A TrueType letter with hand-made contours: its face is vertical or not, the other form is
// installed when asked, and a switch fails when told to.
class TestTrueTypeLetter : public CLetter {
public:
    TestTrueTypeLetter() { m_FontID = -1; }
    TestTrueTypeLetter(const TestTrueTypeLetter&) = default;
    explicit TestTrueTypeLetter(const CLetter& letter) : CLetter(letter) {}
    std::unique_ptr<CLetter> Clone() const override { return std::make_unique<TestTrueTypeLetter>(*this); }
    CString GetFaceName() const override { return CString(m_Face.lfFaceName); }
    BOOL GetTrueTypeFace(LOGFONTA* face) const override {
        *face = m_Face;
        return TRUE;
    }
    void SetTrueTypeFace(const LOGFONTA& face) override { m_Face = face; }
    void SetFaceName(const char* name) { std::snprintf(m_Face.lfFaceName, LF_FACESIZE, "%s", name); }
    LOGFONTA m_Face{};
    BOOL IsTrueType() const override { return TRUE; }
    BOOL IsVerticalFace() const override { return m_bVerticalFace; }
    BOOL HasVerticalFace(BOOL) const override { return m_bOtherFaceInstalled; }
    BOOL SetVerticalFace(BOOL vertical) override {
        if (m_bFailSwitch)
            return FALSE;
        m_bVerticalFace = vertical;
        return TRUE;
    }
    BOOL m_bVerticalFace = FALSE;
    BOOL m_bOtherFaceInstalled = TRUE;
    BOOL m_bFailSwitch = FALSE;
};

inline std::unique_ptr<CLetter> FakeFonts::MakeTrueTypeLetter(const CLetter& letter) {
    return std::make_unique<TestTrueTypeLetter>(letter);
}

// A closed integer ring through the points.
inline CPolylineBufI Ring(const std::vector<CPoint>& points) {
    CPolylineBufI ring;
    for (const CPoint& p : points)
        ring.AddPoint(p);
    ring.AddPoint(points.front());
    return ring;
}

// A letter of a font with a shape, size in design units, region colour.
inline std::unique_ptr<CLetter> FontLetter(int font, WORD code, float size, const COneLetter& shape, UINT colour = 5) {
    auto letter = std::make_unique<CLetter>();
    letter->m_FontID = font;
    letter->m_Code = code;
    letter->m_Size = size;
    letter->m_RegionColor = colour;
    letter->SetOneLetter(shape, TRUE);
    return letter;
}

// The fake design with the default sewing that the temporary outline objects take.
struct Design {
    Design() {
        fake.m_pDefaultSewing = &sewing;
        services = fake.Services();
        services.pFonts = &fonts;
    }
    testsupport::FakeDesignServices fake;
    CPathSewing sewing;
    FakeFonts fonts;
    CDesignServices services;
};

} // namespace lettertest
