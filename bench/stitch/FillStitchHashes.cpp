// Hashes of tatami fills (division and expansion) and of stippling on the shapes that the speed
// work touches: combs of many teeth, stars of many points, random outlines, a circle with holes,
// at several sewing angles. A change meant to keep every stitch is checked by comparing the
// output of two builds.
#include "bench/stitch/Outlines.h"
#include "makerlibs/meanderfill/Meanderfill.h"
#include "stitch/divider/Divider.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Each byte is xored in before the multiplication, so the value depends on the order of the bytes
// as well as their content, and several Add calls give the same value as one call over the joined
// bytes. The unsigned product simply wraps at 64 bits.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void Add(const void* p, size_t size) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < size; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Takes the bytes of the long as they lie in memory, so hashes compare only between builds
    // with the same size of long and the same byte order.
    void Int(long v) { Add(&v, sizeof v); }
};

// Teeth 10 wide every 20 units along x, from y = 0 to 800, on a spine from 800 to 1000. Three
// teeth give 13 points: the first corner, 4 + 4 + 3 for the teeth, and (50, 1000).
Outline Comb(int teeth) {
    Outline out{{0, 1000}};
    for (int t = 0; t < teeth; ++t) {
        const int x = t * 20;
        out.push_back({x, 0});
        out.push_back({x + 10, 0});
        out.push_back({x + 10, 800});
        if (t + 1 < teeth)
            out.push_back({x + 20, 800});
    }
    out.push_back({(teeth - 1) * 20 + 10, 1000});
    return out;
}

// A star-shaped outline round (1000, 1000) with n points at random radii: no edge crosses another.
Outline RandomStar(std::mt19937& random, int n) {
    // The radii keep all coordinates within 0 to 2000. The C++ standard fixes the engine's numbers
    // but not the distribution's, so the shapes repeat only with the same standard library.
    std::uniform_real_distribution<double> radius(200, 1000);
    Outline out;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n, r = radius(random);
        out.push_back({int(std::lround(1000 + r * std::cos(a))), int(std::lround(1000 + r * std::sin(a)))});
    }
    return out;
}

Outline CircleWithHoles() {
    Outline out;
    for (int k = 0; k < 200; ++k) {
        const double a = -2 * M_PI * k / 200;
        out.push_back(
            {int(std::lround(1000 + 900 * std::cos(a))), int(std::lround(1000 + 900 * std::sin(a)))});
    }
    out.push_back({100, 1000});
    // Counting to 60 inclusive repeats the hole's first point, (400, 1000), which closes its loop.
    for (int k = 0; k <= 60; ++k) {
        const double a = M_PI + 2 * M_PI * k / 60;
        out.push_back(
            {int(std::lround(600 + 200 * std::cos(a))), int(std::lround(1000 + 200 * std::sin(a)))});
    }
    out.push_back({100, 1000});
    return out;
}

// The hash covers each segment's type and its points in order, but not its colour. The same angle
// goes to the division and to the expansion.
void HashFill(const char* name, const Outline& shape, int angle, DivideType type) {
    const CPolylineBufI outline = OutlineBuffer(shape);
    CSewFig fig;
    CDivider divider(type, angle, 0, 0, 0, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn,
                     UnderRunStraight, SharpCornerCrossOver, ZigzagForSatin);
    // The last argument follows the outline's size: 13 points give 6. Adding points to a shape
    // therefore changes this too.
    const int ok = divider.Divide(outline, &fig, 0, int(shape.size() / 2));
    CExpander2 expander;
    expander.SetConstSewDir(angle);
    CSew result;
    // After a failed division the expansion is skipped but the line is still printed, so the
    // outputs of two builds stay aligned.
    if (ok)
        expander.Expand(fig, &result);
    Hash h;
    for (int i = 0; i < result.GetSize(); ++i) {
        const CSewSeg seg = result.GetAt(i);
        h.Int(int(seg.GetType()));
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            h.Int(p.x);
            h.Int(p.y);
        }
    }
    std::printf("fill %-12s angle %3d type %d ok %d blocks %5d stitches %7d hash %016llx\n", name, angle,
                int(type), ok, int(fig.GetSize()), int(result.GetStitchCount()), (unsigned long long)h.h);
}

// Teeth reach from y = 0 to -600 above a spine from 0 to 200. HashStippling relies on the point
// order: the second-to-last point must lie on the right edge.
std::vector<tagMeanderPoint> MeanderComb(int teeth, float width, float gap) {
    std::vector<tagMeanderPoint> outline{{0, 0}};
    for (int i = 0; i < teeth; ++i) {
        const float x = float(i) * (width + gap);
        outline.push_back({x, -600});
        outline.push_back({x + width, -600});
        outline.push_back({x + width, 0});
        if (i + 1 < teeth)
            outline.push_back({x + width + gap, 0});
    }
    // The last tooth has no gap after it: 3 teeth of 150 with gaps of 50 end at 3 * 200 - 50 =
    // 550.
    const float right = float(teeth) * (width + gap) - gap;
    outline.push_back({right, 200});
    outline.push_back({0, 200});
    return outline;
}

void HashStippling(const char* name, const std::vector<tagMeanderPoint>& outline) {
    CMeanderfill fill;
    fill.m_Outline.pPoints = new tagMeanderPoint[outline.size()];
    fill.m_Outline.nPointCount = std::int32_t(outline.size());
    std::copy(outline.begin(), outline.end(), fill.m_Outline.pPoints);
    fill.m_nSpacing = 50;
    fill.m_nPitch = 20;
    fill.m_ptEntry = {0, 100};
    // Entry and exit lie halfway up the spine's left and right edges, here (0, 100) and, for that
    // 550 wide comb, (550, 100).
    fill.m_ptExit = {outline[outline.size() - 2].x, 100};
    const int ok = fill.MakeMeanderfill() ? 1 : 0;
    Hash h;
    long points = 0;
    for (std::int32_t i = 0; i < fill.m_Paths.nPathCount; ++i)
        for (std::int32_t k = 0; k < fill.m_Paths.pPaths[i].nAnchorCount; ++k) {
            // Hashes the anchor's raw bytes, so a change to the struct's layout alters the hash
            // even when the path stays the same.
            h.Add(&fill.m_Paths.pPaths[i].pAnchors[k], sizeof(tagMeanderAnchor));
            ++points;
        }
    std::printf("stippling %-16s ok %d paths %5d points %7ld hash %016llx\n", name, ok,
                int(fill.m_Paths.nPathCount), points, (unsigned long long)h.h);
}

} // namespace

// Prints 104 fill lines (4 angles, 2 types, 13 shapes) and 8 stippling lines. The exit code is 0
// even when a fill fails; failure shows only as "ok 0".
int main() {
    char name[64];
    for (const int angle : {0, 45, 90, 133}) {
        for (const DivideType type : {DivideFill, DivideFillOneSweep}) {
            for (const int teeth : {3, 100, 400, 1600}) {
                std::snprintf(name, sizeof name, "comb%d", teeth);
                HashFill(name, Comb(teeth), angle, type);
            }
            HashFill("star5000", StarOutline(), angle, type);
            HashFill("star100", StarOutline(1), angle, type);
            HashFill("holes", CircleWithHoles(), angle, type);
            // Seeded afresh for each angle and type, so all of them get the same six outlines, of
            // 20, 80 and so on up to 320 points.
            std::mt19937 random(11);
            for (int k = 0; k < 6; ++k) {
                std::snprintf(name, sizeof name, "random%d", k);
                HashFill(name, RandomStar(random, 20 + 60 * k), angle, type);
            }
        }
    }
    for (const int teeth : {3, 100, 400, 1600}) {
        std::snprintf(name, sizeof name, "comb%d", teeth);
        HashStippling(name, MeanderComb(teeth, 150, 50));
        std::snprintf(name, sizeof name, "narrowcomb%d", teeth);
        HashStippling(name, MeanderComb(teeth, 60, 40));
    }
    return 0;
}
