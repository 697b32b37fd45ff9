/*
 * Intersects, unites and divides regions by way of Clipper. Each operation converts both inputs
 * with ToPaths, runs Execute into a tree, and turns the tree into owned records with ToRegions.
 * The caller's result is written last, so a return of 0 leaves it untouched.
 */
#include "makerlibs/regionsplit/Regionsplit.h"

#include "makerlibs/regionsplit/internal/ClipperRings.h"

#include <exception>

using namespace ClipperLib;

namespace {

// One operation of a against b on the even-odd rule (so holes cut whichever way they turn), with
// the outlines split wherever they would touch themselves.
bool Execute(ClipType type, const Paths& a, const Paths& b, PolyTree& tree) {
    Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(a, ptSubject, true);
    clipper.AddPaths(b, ptClip, true);
    // Even-odd within each input: a point in a hole lies inside two outlines, an even number, and
    // so counts as outside.
    return clipper.Execute(type, tree, pftEvenOdd, pftEvenOdd);
}

// Tells regions that share area from those that merely touch, whose intersection leaves the tree
// empty.
bool Overlap(const Paths& a, const Paths& b) {
    PolyTree tree;
    return Execute(ctIntersection, a, b, tree) && tree.Total() > 0;
}

} // namespace

int CreateIntersection(const tagQXRegion* a, const tagQXRegion* b, tagQXRegions* result) {
    Paths pa, pb;
    if (!result || !regionsplit::ToPaths(a, pa) || !regionsplit::ToPaths(b, pb))
        return 0;
    try {
        PolyTree tree;
        if (!Execute(ctIntersection, pa, pb, tree))
            return 0;
        std::vector<tagQXRegion> regions = regionsplit::ToRegions(tree);
        // An empty tree is a successful run for Clipper but means no overlap here.
        if (regions.empty())
            return 0;
        regionsplit::MoveToList(regions, result);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int CreateUnion(const tagQXRegion* a, const tagQXRegion* b, tagQXRegion* result) {
    Paths pa, pb;
    if (!result || !regionsplit::ToPaths(a, pa) || !regionsplit::ToPaths(b, pb))
        return 0;
    try {
        PolyTree tree;
        if (!Execute(ctUnion, pa, pb, tree))
            return 0;
        std::vector<tagQXRegion> regions = regionsplit::ToRegions(tree);
        // Two outlines left means the regions lie apart (or meet only at points).
        if (regions.size() != 1) {
            // An island left free inside a hole also counts as a second region. The records are
            // not handed over, so they are released here.
            regionsplit::FreeAll(regions);
            return 0;
        }
        *result = regions.front();
        // The arrays now belong to result; the vector's end frees only its own storage, as the
        // records have no destructor.
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int CreateDivide(const tagQXRegion* target, const tagQXRegion* cutter, tagQXRegions* result) {
    Paths pt, pc;
    if (!result || !regionsplit::ToPaths(target, pt) || !regionsplit::ToPaths(cutter, pc))
        return 0;
    try {
        // Needed because the difference of regions that lie apart is the whole target, which would
        // look like a successful cut.
        if (!Overlap(pt, pc))
            return 0;
        PolyTree tree;
        if (!Execute(ctDifference, pt, pc, tree))
            return 0;
        std::vector<tagQXRegion> regions = regionsplit::ToRegions(tree);
        // An empty vector is a success here: the cutter covered the target, and the list gets
        // count 0 and a null array.
        regionsplit::MoveToList(regions, result);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
