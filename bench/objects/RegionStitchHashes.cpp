// Hashes of the region stitches of every kind on several shapes, both entry points and direction
// types, and of the region libraries' results on their own: a change meant to keep every result can
// be checked by comparing the output of two builds.
#include "BenchHost.h"

#include "editor/model/objects/shapes/EmbLine.h"
#include "makerlibs/meanderfill/Meanderfill.h"
#include "makerlibs/ornafill/Ornafill.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Prints one line with a hash for each combination of shape and settings, first through the design
// objects and then through the region libraries directly. Hash folds in bytes one after another,
// so the order of points counts as well as their values. The inputs are fixed and hold nothing
// random, which lets the output of two builds be compared line by line. A changed hash tells that
// a result differs, not where or by how much.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    long n = 0;
    void Add(const void* p, size_t size) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < size; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Takes the bytes of a long as they lie in memory, so hashes compare only between platforms
    // with the same long size and byte order.
    void Int(long v) { Add(&v, sizeof v); }
};

// The offset moves the whole outline. The first corner is not repeated at the end.
CPoints Poly(const std::vector<CPoint>& pts, int dx = 0, int dy = 0) {
    CPoints points;
    for (const CPoint& p : pts)
        points.Add(CPoint(p.x + dx, p.y + dy));
    return points;
}

CPoints Circle(int cx, int cy, int r, int n) {
    CPoints points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        points.Add(CPoint(int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a)))));
    }
    return points;
}

// Gives 2n corners, r0 on even and r1 on odd ones. The tilt of 0.1 radian keeps the first corner
// off the axis: radius 700 about (1200, 1200) starts at (1897, 1270), not (1900, 1200).
CPoints Star(int cx, int cy, int r0, int r1, int n) {
    CPoints points;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = std::numbers::pi * i / n + 0.1;
        const int r = i % 2 ? r1 : r0;
        points.Add(CPoint(int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a)))));
    }
    return points;
}

CTilePat Diamond() {
    // Five points for four corners: the last repeats the first to close the line.
    CPoints diamond;
    for (const CPoint& p : {CPoint(512, 0), CPoint(1024, 512), CPoint(512, 1024), CPoint(0, 512), CPoint(512, 0)})
        diamond.Add(p);
    CPatData piece(PolyTypeLine, &diamond, CPoint(0, 0));
    CTilePat pattern;
    pattern.Add(piece);
    return pattern;
}

// Holes use the same coordinates as the outer outline and are not relative to it.
struct Shape {
    const char* name;
    CPoints outer;
    std::vector<CPoints> holes;
};

void Objects() {
    std::vector<Shape> shapes;
    shapes.push_back({"bench", Poly({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 500, 500), {Circle(1000, 1000, 150, 36)}});
    // The hole needs the same offset as the outline; it ends up from (300, 250) to (550, 500).
    shapes.push_back({"sqhole", Poly({{0, 0}, {800, 0}, {800, 600}, {0, 600}}, 100, 100),
                      {Poly({{200, 150}, {450, 150}, {450, 400}, {200, 400}}, 100, 100)}});
    shapes.push_back({"ell", Poly({{0, 0}, {900, 0}, {900, 300}, {300, 300}, {300, 1100}, {0, 1100}}, 200, 100), {}});
    // The second hole lies about 283 units from the centre towards a tip, so it sits in an arm and
    // reaches beyond the inner radius of 300.
    shapes.push_back({"star2", Star(1200, 1200, 700, 300, 7), {Circle(1150, 1250, 90, 24), Circle(1400, 1000, 60, 12)}});
    shapes.push_back({"big", Circle(2000, 2000, 1500, 90), {Circle(1500, 2100, 300, 40)}});
    for (const Shape& shape : shapes)
        for (int kind = 0; kind <= 10; ++kind)
            for (int dir = 0; dir <= 1; ++dir)
                for (int entry = 0; entry < 2; ++entry) {
                    // The second direction type is tried for these three kinds only; the others
                    // are hashed once per entry variant.
                    if (dir == 1 && kind != REGION_SATIN && kind != REGION_FILL && kind != REGION_PROG)
                        continue;
                    // A new host and new objects for each combination keep one result from
                    // influencing the next.
                    BenchHost host;
                    // The patterns are in place before the objects are made. The motif reuses the
                    // document's wavy line motif.
                    host.m_Sewing.m_Attr.Get<PathAttr::RegionMotif1Pat>() = host.m_Sewing.m_Attr.Get<PathAttr::LineMotifPat>();
                    host.m_Sewing.m_Attr.Get<PathAttr::RegionTilePat>() = Diamond();
                    CEmbLine owner(host.Services(), CRect(0, 0, 1, 1), shape.outer, FALSE);
                    std::vector<std::unique_ptr<CEmbLine>> holeObjects;
                    // The list holds bare pointers and owns nothing; holeObjects keeps the holes
                    // alive until the hash is printed.
                    CObList holes;
                    for (const CPoints& h : shape.holes) {
                        holeObjects.push_back(std::make_unique<CEmbLine>(host.Services(), CRect(0, 0, 1, 1), h, FALSE));
                        holes.AddTail(holeObjects.back().get());
                    }
                    if (!shape.holes.empty())
                        owner.SetDoughnut(holes);
                    owner.SetRegionSew(TRUE, TRUE);
                    owner.SetRegionKind(RegionSewKind(kind));
                    owner.SetSewAttribute<PathAttr::RegionDirectionType>(dir);
                    // Variant 0 enters at (0, 0.25) and leaves at (2, 0.5); variant 1 enters at
                    // (1, 0.7) and leaves at (2, 0.1).
                    owner.SetRegionEntryPos(entry, entry ? 0.7f : 0.25f);
                    owner.SetRegionExitPos(2, entry ? 0.1f : 0.5f);
                    owner.InvalidateStitches();
                    CSew* sew = owner.GetRegionStitches(0);
                    Hash h;
                    long stitches = 0;
                    // Without a result the line is still printed, with 0 stitches and the starting
                    // hash, so both outputs keep the same number of lines.
                    if (sew) {
                        stitches = sew->GetStitchCount();
                        for (int i = 0; i < sew->GetSize(); ++i) {
                            const CSewSeg seg = sew->GetAt(i);
                            // Type and colour go in before the points, so a segment that only
                            // changes colour also changes the hash.
                            h.Int(int(seg.GetType()));
                            h.Int(long(seg.GetColor()));
                            const CPoints pts = seg.GetPoints();
                            for (int k = 0; k < pts.GetSize(); ++k) {
                                CPoint q;
                                pts.GetAt(k, &q);
                                h.Int(q.x);
                                h.Int(q.y);
                            }
                        }
                    }
                    std::printf("obj %-7s kind %2d dir %d entry %d stitches %6ld hash %016llx\n", shape.name, kind, dir, entry,
                                stitches, (unsigned long long)h.h);
                }
}

// Expects an empty path: an array already held would be overwritten, not freed.
void FillPath(tagOFPath& path, const std::vector<tagOFPoint>& points) {
    path.pPoints = new tagOFPoint[points.size()];
    path.nPointCount = std::int32_t(points.size());
    std::copy(points.begin(), points.end(), path.pPoints);
}

// Prints the return value beside the hash, so a failed call shows up too. The result comes in by
// reference, and a caller may therefore run the generator in the same argument list: the body
// starts only after the generator has filled it.
void HashResult(const char* what, int ok, const tagOFStitches& r) {
    Hash h;
    long n = 0;
    for (std::int32_t i = 0; i < r.nItemCount; ++i) {
        h.Int(r.pItems[i].nKind);
        for (std::int32_t k = 0; k < r.pItems[i].nPointCount; ++k) {
            // The floats are hashed by their bits, so a difference in the last place counts, and
            // so does 0 against -0.
            h.Add(&r.pItems[i].pPoints[k].x, sizeof(float));
            h.Add(&r.pItems[i].pPoints[k].y, sizeof(float));
            ++n;
        }
    }
    std::printf("lib %-28s ok %d points %6ld hash %016llx\n", what, ok, n, (unsigned long long)h.h);
}

// Builds three regions, then runs five generators on each with a fresh result structure per call.
// The labels carry the region and the varied setting, so that each line can be matched with its
// counterpart.
void Libs() {
    std::vector<std::pair<const char*, std::unique_ptr<tagOFRegion>>> regions;
    {
        auto* r = new tagOFRegion;
        FillPath(r->outer, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        r->pHoles = new tagOFPath[1];
        r->nHoleCount = 1;
        FillPath(r->pHoles[0], {{300, 300}, {700, 300}, {700, 700}, {300, 700}});
        regions.emplace_back("dough", std::unique_ptr<tagOFRegion>(r));
    }
    {
        auto* r = new tagOFRegion;
        std::vector<tagOFPoint> pts;
        // Forty corners 9 degrees apart, alternating between radius 800 and 300, make 20 thin
        // spikes about (1000, 1000).
        for (int i = 0; i < 40; ++i) {
            const double a = std::numbers::pi * i / 20, rr = i % 2 ? 300 : 800;
            pts.push_back({float(1000 + rr * std::cos(a)), float(1000 + rr * std::sin(a))});
        }
        FillPath(r->outer, pts);
        regions.emplace_back("star", std::unique_ptr<tagOFRegion>(r));
    }
    {
        auto* r = new tagOFRegion;
        FillPath(r->outer, {{0, 0}, {1200, 0}, {1200, 400}, {400, 400}, {400, 1200}, {0, 1200}});
        r->pHoles = new tagOFPath[2];
        r->nHoleCount = 2;
        FillPath(r->pHoles[0], {{100, 100}, {250, 100}, {250, 250}, {100, 250}});
        FillPath(r->pHoles[1], {{700, 150}, {900, 150}, {800, 300}});
        regions.emplace_back("ell2", std::unique_ptr<tagOFRegion>(r));
    }
    char name[128];
    for (const auto& [rname, owned] : regions) {
        const tagOFRegion* region = owned.get();
        // The first spacing is about 4.44, a value without an exact float; the label shows two
        // decimals.
        for (float spacing : {200.0f / 45, 7.3f}) {
            tagOFSatinParam sp;
            sp.fLineSpacing = spacing;
            sp.ptStart = {0, 100};
            sp.ptEnd = {1000, 900};
            tagOFStitches r1;
            std::snprintf(name, sizeof name, "satin %s %.2f", rname, spacing);
            HashResult(name, SatinStitchGeneration(region, &sp, &r1), r1);
        }
        // In "dough" the centres fall in the hole, in the material and far outside; in "ell2" the
        // first falls in the notch and the second in a hole. The label shows only y, so the y
        // values have to stay distinct.
        for (auto c : {tagOFPoint(500, 500), tagOFPoint(150, 170), tagOFPoint(500, -3000)}) {
            tagOFRadialParam rp;
            rp.fLineSpacing = 10;
            rp.fMaxRays = 1000;
            rp.pt1 = {0, 100};
            rp.pt2 = {1000, 900};
            rp.ptCenter = c;
            tagOFStitches r2;
            std::snprintf(name, sizeof name, "radial %s %g", rname, c.y);
            HashResult(name, RadialStitchGeneration(region, &rp, &r2), r2);
            tagOFCCircleParam cp;
            cp.fLineSpacing = 10;
            cp.fSmoothing = 20;
            // The two points come in the opposite order to the satin and radial calls; exchanging
            // them would alter the input being compared.
            cp.pt1 = {1000, 900};
            cp.pt2 = {0, 100};
            cp.ptCenter = c;
            tagOFStitches r3;
            std::snprintf(name, sizeof name, "ccircle %s %g", rname, c.y);
            HashResult(name, CCircleStitchGeneration(region, &cp, &r3), r3);
        }
        tagOFSpiralParam pp;
        pp.fLineSpacing = 10;
        pp.fSmoothing = 20;
        pp.pt1 = {1000, 900};
        pp.pt2 = {0, 100};
        tagOFStitches r4;
        std::snprintf(name, sizeof name, "spiral %s", rname);
        HashResult(name, SpiralStitchGeneration(region, &pp, &r4), r4);
        tagOFCrossParam xp;
        xp.pt1 = {0, 100};
        xp.pt2 = {1000, 900};
        xp.pt3 = {0, 0};
        xp.nCrossSize = 25;
        xp.nCrossRepeat = 2;
        xp.fMinArm = 0.25f;
        xp.fMinCover = 0.5f;
        tagOFStitches r5;
        std::snprintf(name, sizeof name, "cross %s", rname);
        HashResult(name, CrossStitchGeneration(region, &xp, &r5), r5);
    }
}

} // namespace

// The exit code is 0 even when a generator fails; only the printed lines tell.
int main() {
    Objects();
    Libs();
    return 0;
}
