/*
 * Turns stitch lists into forms that tests can compare, and makes input for them. Designs are
 * flattened into single needle moves or into short texts, so a failed check shows the difference
 * in readable form. RandomWalk builds long designs from a seed, and ForEveryTruncation hands a
 * check the cut-off forms of a file. The colour chart is the one piece of shared state: it is
 * loaded at first use and kept for the process.
 */
#include "IoSupport.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

CMorvSew DesignOf(const CSew& sew) {
    CMorvSew design;
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    return design;
}

std::vector<Move> SewnMoves(const CSew& sew, int dx, int dy) {
    std::vector<Move> moves;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        const std::vector<CPoint> p = PointsOf(seg.GetPoints());
        // Starting at 1 pairs each point with the one before it, so a segment with no points or
        // one point gives no move. Points (0,0)(5,0)(5,0)(5,5) give two moves, as the middle pair
        // is equal.
        for (size_t k = 1; k < p.size(); ++k)
            if (p[k] != p[k - 1])
                moves.push_back({CPoint(p[k - 1].x + dx, p[k - 1].y + dy), CPoint(p[k].x + dx, p[k].y + dy),
                                 seg.GetColor()});
    }
    return moves;
}

std::string Shape(const CSew& sew) {
    std::ostringstream os;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        os << (i ? " " : "")
           << (seg.GetType() == SewSegStitch ? "s"
               : seg.GetType() == SewSegFeed ? "f"
                                             : "5")
           << seg.GetColor();
    }
    return os.str();
}

std::string Segments(const CSew& sew) {
    std::ostringstream os;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        os << (i ? " | " : "") << Shape(SewOf({seg})) << " ";
        for (const CPoint& p : PointsOf(seg.GetPoints()))
            os << "(" << p.x << "," << p.y << ")";
    }
    return os.str();
}

CSew RandomWalk(int stitches, int colors, int maxStep, int maxFeed, unsigned seed, int limit) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-maxStep, maxStep), feed(-maxFeed, maxFeed);
    CPoint at(50, 50);
    auto walk = [&](int d) { at.x = std::clamp(at.x + d, -limit, limit); };
    // Designs start with a feed from the origin, as machine files do.
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegFeed, 1, Pts({{0, 0}, at}), 1));
    const int perColor = stitches / colors;
    for (int c = 0; c < colors; ++c) {
        if (c > 0) {
            const CPoint from = at;
            walk(feed(random));
            at.y = std::clamp(at.y + feed(random), -limit, limit);
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegFeed, UINT(c + 1), Pts({from, at}), 1));
        }
        CPoints points;
        // The block starts where the feed ended, so it holds one point more than it has stitches.
        points.Add(at);
        // The last block takes what the division leaves over: 10 stitches in 3 colours make blocks
        // of 3, 3 and 4. colors must be at least 1.
        const int count = c == colors - 1 ? stitches - perColor * (colors - 1) : perColor;
        for (int i = 0; i < count; ++i) {
            // x and y are drawn in separate statements, which fixes the order of the draws for a
            // given seed.
            walk(step(random));
            at.y = std::clamp(at.y + step(random), -limit, limit);
            points.Add(at);
        }
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(c + 1), points, 1));
    }
    return sew;
}

void ForEveryTruncation(const Bytes& bytes, const std::function<void(const Bytes&)>& check) {
    // n stops one short of the size, so check gets the empty file first and the whole file not at
    // all.
    for (size_t n = 0; n < bytes.size(); ++n)
        check(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
}

CColData& SystemColors() {
    static const std::unique_ptr<CColData> colors = [] {
        // The process id in the name keeps test processes that run at once from removing each
        // other's folder.
        const auto dir =
            std::filesystem::temp_directory_path() / ("hoopdesk-io-colors-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::filesystem::path(SHAREDBASE_COLOR_DIR) / "chart1.qch",
                                   dir / "chart1.qch", std::filesystem::copy_options::overwrite_existing);
        auto db = std::make_unique<CColData>();
        int error = 0;
        db->InitColorDB(CString(dir.string().c_str()), error);
        std::filesystem::remove_all(dir);
        return db;
    }();
    return *colors;
}
