/*
 * Makes letter shapes for embroidery fonts from the outlines of installed TrueType fonts. A font's
 * table entry names the source file, which is read, hashed and scaled so that its capitals span
 * 300 to 600. MakeLetter then maps a code to a character and either cuts the glyph's region into
 * fill blocks or traces its strokes into satin columns, trying several rasters and measuring the
 * result against the flattened glyph. SegmentsOfShape goes back from a finished shape to stitch
 * segments. A SourceFace must report Ok before its scale and tables mean anything.
 */
#include "editor/model/fonts/tools/BuiltInFonts.h"

#include "editor/model/fonts/TTFGeometry.h"
#include "editor/model/fonts/tools/GlyphQuality.h"
#include "shared/letters/FntPunch.h"
#include "editor/model/objects/path/MkDntOl.h"

#include "stitch/divider/Divider.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include "geometry/EMath.h"
#include "geometry/PolylineBuf.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>

namespace builtinfonts {

namespace {

constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kDejaVuCondensedBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
constexpr const char* kLiberationSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr const char* kLiberationSerifBold = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";
constexpr const char* kDejaVuLicence = "/usr/share/doc/fonts-dejavu-core/copyright";
constexpr const char* kDejaVuExtraLicence = "/usr/share/doc/fonts-dejavu-extra/copyright";
constexpr const char* kLiberationLicence = "/usr/share/doc/fonts-liberation2/copyright";

// Letter units: the cap height spans the cell from 300 to 600, the baseline at 600.
constexpr double kCellTop = 300, kBaseline = 600, kLeftEdge = 300;
// The colour a font figure keeps apart from the others in its record.
constexpr UINT kFigureColor = 120;

uint64_t BuiltInHash(const QByteArray& bytes) {
    // FNV-1a over the file.
    uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would flip the upper bits of the hash too. The multiplication wraps modulo 2^64,
        // as unsigned arithmetic does.
        h ^= uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool BuiltInIsSatin(SewSegType type) { return type >= SewSegSatin11 && type <= SewSegSatin22; }

// The sign tells on which side of the line from o to a the point b lies, and zero means on it.
// With o = (0,0), a = (10,0) and b = (0,5) it gives 10 * 5 - 0 * 0 = 50. The work is done in
// doubles so that large coordinates cannot overflow a LONG.
double BuiltInCross(CPoint o, CPoint a, CPoint b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// True when the two segments pass through each other's interior. The comparisons are strict, so
// segments that just touch, share an end or lie on one line do not count; rungs meeting in a
// common rail point are therefore left alone.
bool BuiltInProperCross(CPoint a, CPoint b, CPoint c, CPoint d) {
    const double d1 = BuiltInCross(a, b, c), d2 = BuiltInCross(a, b, d), d3 = BuiltInCross(c, d, a),
                 d4 = BuiltInCross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whole units can make two close rungs cross, a rung collapse or a rail fold over a rung: such
// rungs are left out until none is left to leave.
void BuiltInKeepRungsInOrder(std::vector<std::pair<CPoint, CPoint>>& rungs) {
    // Each pass removes at most one rung and then starts over, because a removal gives the
    // remaining rungs new neighbours and new rail pieces. The loop ends since the list shrinks
    // with every change. One rung may be left at the end, which is no column; the caller checks
    // for that.
    for (bool changed = true; changed && rungs.size() >= 2;) {
        changed = false;
        for (size_t k = 0; k < rungs.size() && rungs.size() >= 2; ++k) {
            const auto [a, b] = rungs[k];
            bool bad = a == b;
            const bool crossesNext =
                !bad && k + 1 < rungs.size() && BuiltInProperCross(a, b, rungs[k + 1].first, rungs[k + 1].second);
            bad = bad || crossesNext;
            // Rail piece j joins rung j to rung j + 1 on either side. The two pieces that meet
            // rung k are skipped because they share its ends; with five rungs and k = 2, pieces 0
            // and 3 are tested.
            for (size_t j = 0; !bad && j + 1 < rungs.size(); ++j) {
                if (j == k || j + 1 == k)
                    continue;
                bad = BuiltInProperCross(a, b, rungs[j].first, rungs[j + 1].first) ||
                      BuiltInProperCross(a, b, rungs[j].second, rungs[j + 1].second);
            }
            if (bad) {
                // Of the first two rungs crossing, the inner one goes, so that the column keeps
                // its end.
                const size_t drop = crossesNext && k == 0 && rungs.size() > 2 ? 1 : k;
                // At the far end the rung before the last is the one found crossing its next, so
                // it goes and the last rung stays. When just two rungs are left and they cross,
                // the first is erased.
                rungs.erase(rungs.begin() + std::ptrdiff_t(drop));
                changed = true;
                break;
            }
        }
    }
}

std::unique_ptr<CFntPunch> BuiltInFigure(const CSewFigSeg& segment) {
    CSewFig fig;
    fig.Add(segment);
    auto punch = std::make_unique<CFntPunch>();
    punch->SetSewFig(fig);
    punch->UpdateShapeRect();
    return punch;
}

// Even-odd test: counts the edges that a ray from p to the right meets. Both ends are compared
// with the same strict >, so a corner at the ray's height is not counted twice and a level edge is
// skipped before it could divide by zero. In a square from 0 to 10, the point (5,5) meets the edge
// at x = 10 but not the one at x = 0, so it is inside.
bool BuiltInInside(const std::vector<CFPoint>& ring, CFPoint p) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const CFPoint a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Repeats the first point at the end, since the rings are kept without their closing point. The
// ring must not be empty.
CPolylineBufF BuiltInClosed(const std::vector<CFPoint>& ring) {
    CPolylineBufF line;
    for (const CFPoint& p : ring)
        line.AddPoint(p);
    line.AddPoint(ring.front());
    return line;
}

// The glyph's region in fill blocks: each outer contour joined with its holes into one outline
// and cut by the region divider, in its order.
bool BuiltInFillBlocks(const std::vector<std::vector<CFPoint>>& rings, COneLetter& shape) {
    // The depth of a ring is the number of other rings around it, judged by its first point, which
    // is enough as long as contours do not cross. Even depths are outlines and odd depths are
    // holes, whatever way the contours run. An island inside a hole has depth 2 and so becomes an
    // outline of its own.
    const size_t n = rings.size();
    std::vector<int> depth(n, 0), parent(n, -1);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j && BuiltInInside(rings[j], rings[i].front()))
                ++depth[i];
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 == 0)
            continue;
        // The hole belongs to the innermost outline around it.
        for (size_t j = 0; j < n; ++j)
            if (i != j && depth[j] == depth[i] - 1 && BuiltInInside(rings[j], rings[i].front()))
                parent[i] = int(j);
    }
    // Turns true once one outline has given blocks. An outline that cannot be joined with its
    // holes or divided is passed over, and the others are still added.
    bool any = false;
    for (size_t outer = 0; outer < n; ++outer) {
        if (depth[outer] % 2 != 0)
            continue;
        const CPolylineBufF outline = BuiltInClosed(rings[outer]);
        // The holes vector holds plain pointers for the maker, while holeLines owns the lines. The
        // lines are allocated singly, so their addresses stay valid as holeLines grows.
        std::vector<std::unique_ptr<CPolylineBufF>> holeLines;
        std::vector<CPolylineBufF*> holes;
        for (size_t h = 0; h < n; ++h)
            if (parent[h] == int(outer)) {
                holeLines.push_back(std::make_unique<CPolylineBufF>(BuiltInClosed(rings[h])));
                holes.push_back(holeLines.back().get());
            }
        CPolylineBufF joined;
        // Both stay 0 for an outline without holes; otherwise the maker sets them along with the
        // joined line they belong to, and the divider takes them from here.
        int entry = 0, exit = 0;
        if (holes.empty()) {
            joined = outline;
        } else {
            CMkDntOlF maker(outline, holes, 0, 0, FALSE);
            if (!maker.Make(&joined, &entry, &exit))
                continue;
        }
        CDivider divider(DivideFill, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, MotifHArrange(0), MotifVArrange(0),
                         UnderRunRouteType(0), SharpCornerType(0), ZigzagBlockOutputType(0));
        CSewFig fig;
        if (!divider.Divide(joined, &fig, entry, exit) || fig.GetSize() == 0)
            continue;
        for (int i = 0; i < fig.GetSize(); ++i)
            fig.GetAt(i).SetColor(kFigureColor);
        auto punch = std::make_unique<CFntPunch>();
        punch->SetSewFig(fig);
        punch->UpdateShapeRect();
        shape.AddFigure(std::move(punch));
        any = true;
    }
    return any;
}

} // namespace

const std::vector<FontSpec>& FontSet() {
    // Built on the first call and kept until the program ends, so the pointers FindFont returns
    // stay valid. The ids have gaps and are no index into the vector. The number in a file name is
    // the id within its hundred plus one: 5 gives 006 and 401 gives 002.
    static const std::vector<FontSpec> fonts = {
        {0, "vgfnt001Sans.vg1", LetterKind::Satin, kDejaVuBold, "DejaVu Sans Bold", kDejaVuLicence},
        {1, "vgfnt002Serif.vg1", LetterKind::Satin, kLiberationSerifBold, "Liberation Serif Bold", kLiberationLicence},
        {2, "vgfnt003Condensed.vg1", LetterKind::Satin, kDejaVuCondensedBold, "DejaVu Sans Condensed Bold",
         kDejaVuExtraLicence},
        {5, "vgfnt006Basic.vg1", LetterKind::Satin, kLiberationSansBold, "Liberation Sans Bold", kLiberationLicence},
        {24, "vgfnt025Block.vg1", LetterKind::Fill, kDejaVuBold, "DejaVu Sans Bold", kDejaVuLicence},
        {300, "vgsmfnt001Small.vg1", LetterKind::Small, kLiberationSansBold, "Liberation Sans Bold", kLiberationLicence},
        {400, "vgmgfnt001Monogram Serif.vg1", LetterKind::Monogram, kLiberationSerifBold, "Liberation Serif Bold",
         kLiberationLicence},
        {401, "vgmgfnt002Monogram Sans.vg1", LetterKind::Monogram, kDejaVuBold, "DejaVu Sans Bold", kDejaVuLicence},
    };
    return fonts;
}

const FontSpec* FindFont(int id) {
    for (const FontSpec& f : FontSet())
        if (f.id == id)
            return &f;
    return nullptr;
}

std::vector<WORD> CodesOf(const FontSpec& font) {
    std::vector<WORD> codes;
    // Three runs of 26 codes, 0x41 to 0x5A, 0x61 to 0x7A and 0x81 to 0x9A. They do not overlap, so
    // the code alone tells the position.
    if (font.kind == LetterKind::Monogram) {
        for (const int offset : {0, 32, 64})
            for (WORD c = 'A'; c <= 'Z'; ++c)
                codes.push_back(WORD(c + offset));
        return codes;
    }
    codes.push_back(0x20);
    for (WORD c = 0x21; c <= 0x7E; ++c)
        codes.push_back(c);
    codes.push_back(0xA0);
    for (WORD c = 0xA1; c <= 0xFF; ++c)
        codes.push_back(c);
    for (const WORD c : {0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014, 0x20AC})
        codes.push_back(c);
    return codes;
}

// The higher position is tested first, as its codes also pass the lower test. In a monogram font
// 0x82 becomes 0x82 - 64 = 'B' and 0x62 becomes 0x62 - 32 = 'B'; in the other kinds a code is its
// own character.
char16_t SourceCharacter(const FontSpec& font, WORD code) {
    if (font.kind == LetterKind::Monogram && code >= 'A' + 32)
        return char16_t(code >= 'A' + 64 ? code - 64 : code - 32);
    return char16_t(code);
}

// An early return leaves m_ok false, which makes Outline return nothing. The hash is taken before
// the tables are read, so it is set even for a file that turns out to be no usable font.
SourceFace::SourceFace(const FontSpec& font) {
    QFile file(font.source);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    m_hash = BuiltInHash(bytes);
    m_face.loadFromData(bytes, 100, QFont::PreferNoHinting);
    const auto tables = glyphtrace::ReadFaceTables(m_face);
    if (!tables || tables->capHeight <= 0)
        return;
    m_tables = *tables;
    // With one pixel per font unit the outlines come out in the units of the tables, so one scale
    // serves both. A cap height of 1500 units gives 300 / 1500 = 0.2 letter units per font unit.
    m_face.setPixelSize(m_tables.unitsPerEm);
    m_scale = (kBaseline - kCellTop) / m_tables.capHeight;
    m_ok = m_face.isValid();
}

std::optional<glyphtrace::Outline> SourceFace::Outline(char16_t character) const {
    if (!m_ok || !m_face.supportsCharacter(QChar(character)))
        return std::nullopt;
    return glyphtrace::TraceOutline(m_face, character);
}

std::vector<std::vector<CFPoint>> SourceFace::GlyphInLetterUnits(char16_t character) const {
    std::vector<std::vector<CFPoint>> rings;
    const auto outline = Outline(character);
    if (!outline)
        return rings;
    for (const glyphtrace::Contour& contour : outline->contours) {
        std::vector<CFPoint> points, ring;
        ring.emplace_back(contour.front().x0, contour.front().y0);
        for (const glyphtrace::Quad& q : contour) {
            const CFPoint p0(q.x0, q.y0), p1(q.cx, q.cy), p2(q.x1, q.y1);
            // Raises the quadratic curve to the same curve as a cubic: each inner control point
            // lies two thirds of the way from an end to the quadratic's control point. For x
            // values 0, 3 and 6 the inner ones are 2 and 4.
            CTTFSew::FlattenCubic(ring, p0, CFPoint((p0.x + 2 * p1.x) / 3, (p0.y + 2 * p1.y) / 3),
                                  CFPoint((p2.x + 2 * p1.x) / 3, (p2.y + 2 * p1.y) / 3), p2);
        }
        for (const CFPoint& p : ring)
            points.emplace_back(float(kLeftEdge + p.x * m_scale), float(kBaseline + p.y * m_scale));
        // The last curve ends where the contour began, and that repeated point is dropped. Both
        // copies come from the same values, so the exact comparison holds. What is left with fewer
        // than three points encloses no area and is not kept.
        if (points.size() > 1 && points.back().x == points.front().x && points.back().y == points.front().y)
            points.pop_back();
        if (points.size() >= 3)
            rings.push_back(std::move(points));
    }
    return rings;
}

int SourceFace::Advance(char16_t character) const {
    const QList<quint32> indexes = m_face.glyphIndexesForString(QString(QChar(character)));
    if (indexes.size() != 1 || m_tables.advances.empty())
        return 0;
    // A glyph index past the end of the table takes the last advance: glyph 700 in a table of 600
    // entries uses entry 599.
    const size_t glyph = std::min<size_t>(indexes[0], m_tables.advances.size() - 1);
    return int(std::lround(m_tables.advances[glyph] * m_scale));
}

std::optional<CSew> SatinSegments(const FontSpec& font, const SourceFace& face, char16_t character,
                                  double rasterCapPixels) {
    const auto outline = face.Outline(character);
    if (!outline)
        return std::nullopt;
    // An empty result is not a failure: a glyph without contours, or one whose strokes give no
    // pieces, returns no segments, while nullopt means that the glyph is not mapped or could not
    // be traced.
    CSew result;
    if (outline->contours.empty())
        return result;
    glyphtrace::StrokeOptions options;
    options.capHeight = face.Tables().capHeight;
    options.sewingOrder = font.kind == LetterKind::Small;
    options.rasterCapPixels = rasterCapPixels;
    const auto elements = glyphtrace::TraceStrokes(*outline, options);
    if (!elements)
        return std::nullopt;
    const float originX = outline->extent[0], originY = outline->extent[3];
    CTypeAndPointsArray pieces;
    for (const glyphtrace::StrokeElement& element : *elements) {
        if (element.kind == 0)
            CTTFSew::AddRunElement(element, originX, originY, pieces);
        else
            CTTFSew::AddSatinElement(element, originX, originY, pieces);
    }
    if (pieces.empty())
        return result;
    // The glyph converter's scaling, set to letter units: its fit of the pieces' extent onto the
    // black box gives the scale, its origin the left edge; the baseline is moved to 600 after.
    const double k = face.Scale();
    const CFRect extent = CTTFSew::GetElementsExtent(pieces);
    CTTFSew sew;
    sew.m_RegionColor = kFigureColor;
    // Sizes are kept at 1 or more, so that pieces with no width or no height do not round to a box
    // of zero.
    sew.m_BlackBoxX = std::max(1, int(std::lround((extent.right - extent.left) * k)));
    sew.m_BlackBoxY = std::max(1, int(std::lround((extent.bottom - extent.top) * k)));
    sew.m_OriginX = std::max(1, int(std::lround(kLeftEdge + originX * k)));
    sew.m_OriginY = 0;
    sew.MakeSew(pieces);
    // The segments were made with a vertical origin of 0, so this shift is added to every point
    // below. An originY of 200 units at a scale of 0.2 moves them down by 600 + 40 = 640.
    const int down = int(std::lround(kBaseline + originY * k));
    for (int i = 0; i < sew.m_Sew.GetSize(); ++i) {
        const CSewSeg seg = sew.m_Sew.GetAt(i);
        if (seg.GetType() == SewSegFeed)
            continue;
        const CPoints points = seg.GetPoints();
        if (!BuiltInIsSatin(seg.GetType())) {
            CPoints moved;
            for (int j = 0; j < points.GetSize(); ++j) {
                CPoint p;
                points.GetAt(j, &p);
                moved.Add(CPoint(p.x, p.y + down));
            }
            result.Add(CSewSeg(SewSegStitch, kFigureColor, moved, 1));
            continue;
        }
        std::vector<std::pair<CPoint, CPoint>> rungs;
        // Satin points alternate between the two rails, so points 0 and 1 are the first rung and 2
        // and 3 the next. A single point left at the end is ignored.
        for (int j = 0; j + 1 < points.GetSize(); j += 2) {
            CPoint a, b;
            points.GetAt(j, &a);
            points.GetAt(j + 1, &b);
            rungs.emplace_back(CPoint(a.x, a.y + down), CPoint(b.x, b.y + down));
        }
        BuiltInKeepRungsInOrder(rungs);
        if (rungs.size() < 2)
            continue;
        CPoints kept;
        for (const auto& [a, b] : rungs) {
            kept.Add(a);
            kept.Add(b);
        }
        // Whichever satin type the converter gave, the column is stored as Satin12, because its
        // points have been rebuilt as plain rung pairs.
        result.Add(CSewSeg(SewSegSatin12, kFigureColor, kept, 1));
    }
    return result;
}

std::optional<COneLetter> MakeLetter(const FontSpec& font, const SourceFace& face, WORD code) {
    const char16_t character = SourceCharacter(font, code);
    if (!face.Ok() || !face.Outline(character))
        return std::nullopt;
    COneLetter shape;
    shape.m_Left = int(kLeftEdge);
    shape.m_Right = int(kLeftEdge) + face.Advance(character);
    // Leaves before any tracing, so a space has just its width, from 300 to 300 plus the advance.
    if (code == 0x20 || code == 0xA0)
        return shape;
    if (font.kind == LetterKind::Fill) {
        const auto rings = face.GlyphInLetterUnits(character);
        // A glyph with no rings is a valid empty shape; one that has rings but gives no blocks
        // counts as failed.
        if (!rings.empty() && !BuiltInFillBlocks(rings, shape))
            return std::nullopt;
        return shape;
    }
    // The glyph is traced on the usual raster first; a letter whose columns fall short of the
    // quality bar is traced again on other rasters, and the best columns are kept.
    const auto glyph = face.GlyphInLetterUnits(character);
    std::optional<CSew> segments;
    double bestScore = 1e300;
    for (const double pixels : {200.0, 150.0, 260.0, 120.0, 320.0}) {
        auto traced = SatinSegments(font, face, character, pixels);
        if (!traced)
            continue;
        const auto figures =
            glyphquality::Measure(glyph, glyphquality::ColumnsOfSew(*traced), kBaseline - kCellTop, 0.5, 150);
        // Overlap weighs a quarter of the other two. Figures of 0.05 uncovered, 0.01 outside and
        // 0.08 overlap score 0.08, and lose to 0.02, 0.03 and 0.04, which score 0.06.
        const double score = figures.uncovered + figures.outside + figures.overlap / 4;
        if (score < bestScore) {
            bestScore = score;
            segments = std::move(traced);
        }
        // Meeting all three limits ends the search, but the columns kept are those with the lowest
        // score so far, which can come from an earlier raster.
        if (figures.uncovered <= 0.03 && figures.outside <= 0.02 && figures.overlap <= 0.10)
            break;
    }
    if (!segments)
        return std::nullopt;
    // Runs are carried over for a small font and dropped for satin and monogram fonts, whose
    // letters hold columns alone.
    for (int i = 0; i < segments->GetSize(); ++i) {
        const CSewSeg seg = segments->GetAt(i);
        if (BuiltInIsSatin(seg.GetType()))
            shape.AddFigure(BuiltInFigure(CSewFigSeg(SewFigBlock12, seg.GetPoints(), kFigureColor)));
        else if (font.kind == LetterKind::Small)
            shape.AddFigure(BuiltInFigure(CSewFigSeg(SewFigRun, seg.GetPoints(), kFigureColor)));
    }
    return shape;
}

CSew SegmentsOfShape(const COneLetter& shape) {
    CSew sew;
    for (const auto& figure : shape.GetFigures()) {
        const auto* punch = dynamic_cast<const CFntPunch*>(figure.get());
        if (!punch)
            continue;
        const CSewFig& fig = punch->GetSewFig();
        for (int i = 0; i < fig.GetSize(); ++i) {
            const CSewFigSeg& seg = fig.GetAt(i);
            // The type is carried over by its number, so this relies on the block figure types
            // having the same values as the matching segment types. Figures that are neither
            // blocks nor runs are left out.
            if (CSewFigSeg::IsBlock(seg.GetType()))
                sew.Add(CSewSeg(SewSegType(int(seg.GetType())), seg.GetColor(), seg.GetPoints(), 1));
            else if (seg.GetType() == SewFigRun)
                sew.Add(CSewSeg(SewSegStitch, seg.GetColor(), seg.GetPoints(), 1));
        }
    }
    return sew;
}

} // namespace builtinfonts
