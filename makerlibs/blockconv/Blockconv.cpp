// Reading needle points back into blocks. The stitching of a colour part is cut at its feeds;
// each stitch run is cut into rows (stitches going on in one direction), and a sequence of rows
// that go back and forth side by side is a block: a satin column when each row is one stitch, a
// fill when the rows are made of stitches of one length. What lies between blocks is a run, or,
// when it turns back on itself often, a patterned stitching kept as a stamp area.
#include "makerlibs/blockconv/Blockconv.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>

namespace {

struct BcVec {
    double x = 0.0;
    double y = 0.0;
};

BcVec BcDiff(const STBPoint& from, const STBPoint& to) {
    return {double(to.x) - double(from.x), double(to.y) - double(from.y)};
}
double BcLength(BcVec v) { return std::hypot(v.x, v.y); }
double BcDot(BcVec a, BcVec b) { return a.x * b.x + a.y * b.y; }
double BcCross(BcVec a, BcVec b) { return a.x * b.y - a.y * b.x; }
BcVec BcUnit(BcVec v) {
    const double len = BcLength(v);
    return len > 0.0 ? BcVec{v.x / len, v.y / len} : BcVec{};
}

double BcFactor(double value) {
    if (!std::isfinite(value))
        return 1.0;
    return std::clamp(value, 0.05, 5.0);
}
double BcCosOfDegrees(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

struct BcTolerances {
    std::size_t nMinRows;
    double dLongStitch;  // design units
    double dCosZigzag;   // least cosine between a row and the reverse of the next
    double dMaxGap;      // design units
    double dCosRowBend;  // least cosine between a row's first stitch and a later one
    double dLengthSlack; // fraction of the fill stitch length
};

BcTolerances BcMakeTolerances(const SStitchToBlockParams& params) {
    BcTolerances t;
    t.nMinRows = std::size_t(std::max(2.0, std::round(4.0 * BcFactor(params.p1))));
    t.dLongStitch = 80.0 * BcFactor(params.p2);
    t.dCosZigzag = BcCosOfDegrees(std::min(75.0, 20.0 * BcFactor(params.p3)));
    t.dMaxGap = 20.0 * BcFactor(params.p4);
    t.dCosRowBend = BcCosOfDegrees(std::min(60.0, 10.0 * BcFactor(params.p5)));
    t.dLengthSlack = std::min(0.9, 0.25 * BcFactor(params.p6));
    return t;
}

// Rows shorter than this are turns or connectors, never a block's row.
constexpr double kBcMinRowLength = 5.0;
// A stretch of leftover stitching this long that turns back on itself at least every third
// stitch is patterned stitching rather than a run.
constexpr std::size_t kBcMinPatternStitches = 16;

struct BcRow {
    std::size_t first; // index of the row's first needle point
    std::size_t last;  // index of its last; last > first
};

double BcMedian(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    const auto mid = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

class BcPartReader {
public:
    BcPartReader(const BcTolerances& tolerances, STBBlockList& blocks, STBPointListArray* stampAreas,
                 const STBPoint* lastPoint)
        : m_t(tolerances), m_blocks(blocks), m_stampAreas(stampAreas) {
        if (lastPoint) {
            m_last = *lastPoint;
            m_bHaveLast = true;
        }
    }

    int Records() const { return m_nRecords; }

    void AddStitch(STBPoint p) {
        FlushFeed();
        if (m_run.empty() || !(m_run.back() == p))
            m_run.push_back(p);
        m_last = p;
        m_bHaveLast = true;
    }
    void AddFeed(STBPoint p) {
        FlushRun();
        // A feed leaves from the needle point before it.
        if (m_feed.empty() && m_bHaveLast && !(m_last == p))
            m_feed.push_back(m_last);
        m_feed.push_back(p);
        m_last = p;
        m_bHaveLast = true;
    }
    void Flush() {
        FlushRun();
        FlushFeed();
    }
    void Emit(SDataType* record) {
        m_blocks.push_back(record);
        ++m_nRecords;
    }

private:
    void FlushFeed() {
        if (m_feed.empty())
            return;
        auto* feed = new SDataPoints(STB_FEED);
        feed->points.swap(m_feed);
        Emit(feed);
    }

    void FlushRun() {
        if (m_run.empty())
            return;
        Analyse();
        m_run.clear();
    }

    BcVec Dir(const BcRow& row) const { return BcUnit(BcDiff(m_run[row.first], m_run[row.last])); }
    double Len(const BcRow& row) const { return BcLength(BcDiff(m_run[row.first], m_run[row.last])); }
    BcVec Mid(const BcRow& row) const {
        const STBPoint& a = m_run[row.first];
        const STBPoint& b = m_run[row.last];
        return {(double(a.x) + b.x) / 2.0, (double(a.y) + b.y) / 2.0};
    }

    std::vector<BcRow> Rows() const {
        std::vector<BcRow> rows;
        std::size_t first = 0;
        BcVec firstDir = BcUnit(BcDiff(m_run[0], m_run[1]));
        for (std::size_t i = 1; i + 1 < m_run.size(); ++i) {
            const BcVec d = BcUnit(BcDiff(m_run[i], m_run[i + 1]));
            if (BcDot(firstDir, d) < m_t.dCosRowBend) {
                rows.push_back({first, i});
                first = i;
                firstDir = d;
            }
        }
        rows.push_back({first, m_run.size() - 1});
        return rows;
    }

    // Rows a and b go back and forth side by side; the gap between them comes back in gap.
    bool Pair(const BcRow& a, const BcRow& b, double* gap) const {
        const double la = Len(a);
        const double lb = Len(b);
        if (la < kBcMinRowLength || lb < kBcMinRowLength)
            return false;
        const BcVec da = Dir(a);
        const BcVec db = Dir(b);
        if (-BcDot(da, db) < m_t.dCosZigzag)
            return false;
        const BcVec axis = BcUnit({da.x - db.x, da.y - db.y});
        const BcVec ma = Mid(a);
        const BcVec mb = Mid(b);
        *gap = std::fabs(BcCross(axis, {mb.x - ma.x, mb.y - ma.y}));
        if (*gap > m_t.dMaxGap)
            return false;
        // Side by side: their spans along the axis overlap by half the shorter row.
        const auto span = [&](const BcRow& r, double* lo, double* hi) {
            const double s = BcDot(axis, {double(m_run[r.first].x), double(m_run[r.first].y)});
            const double e = BcDot(axis, {double(m_run[r.last].x), double(m_run[r.last].y)});
            *lo = std::min(s, e);
            *hi = std::max(s, e);
        };
        double alo, ahi, blo, bhi;
        span(a, &alo, &ahi);
        span(b, &blo, &bhi);
        return std::min(ahi, bhi) - std::max(alo, blo) >= 0.5 * std::min(la, lb);
    }

    void Analyse() {
        if (m_run.size() < 2) {
            auto* run = new SDataPoints(STB_RUN);
            run->points = m_run;
            Emit(run);
            return;
        }
        const std::vector<BcRow> rows = Rows();
        std::size_t done = 0; // needle points before this one are emitted
        std::size_t j = 0;
        while (j < rows.size()) {
            std::vector<std::size_t> members{j};
            std::vector<double> gaps;
            std::size_t cur = j;
            for (;;) {
                double gap = 0.0;
                if (cur + 1 < rows.size() && Pair(rows[cur], rows[cur + 1], &gap)) {
                    cur += 1;
                } else if (cur + 2 < rows.size() && Len(rows[cur + 1]) <= m_t.dMaxGap &&
                           Pair(rows[cur], rows[cur + 2], &gap)) {
                    cur += 2; // over a short turn between two rows
                } else {
                    break;
                }
                members.push_back(cur);
                gaps.push_back(gap);
            }
            if (members.size() >= m_t.nMinRows) {
                std::vector<BcRow> blockRows;
                for (std::size_t m : members)
                    blockRows.push_back(rows[m]);
                TrimEnds(blockRows);
                auto* block = MakeBlock(blockRows, gaps);
                if (block) {
                    EmitLeftover(done, blockRows.front().first);
                    Emit(block);
                    done = blockRows.back().last;
                }
            }
            j = cur + 1;
        }
        EmitLeftover(done, m_run.size() - 1);
    }

    double Along(BcVec u, std::size_t i) const { return BcDot(u, {double(m_run[i].x), double(m_run[i].y)}); }

    // A run sewn in line with a block's first or last row has joined that row: give it back, so
    // the block begins where its neighbour row begins and ends where the row before it ends.
    void TrimEnds(std::vector<BcRow>& rows) const {
        BcRow& first = rows.front();
        const BcRow& next = rows[1];
        BcVec u = Dir(first);
        const double lo = std::min(Along(u, next.first), Along(u, next.last)) + m_t.dMaxGap;
        for (std::size_t i = first.last - 1; i > first.first; --i) {
            if (Along(u, i) <= lo) {
                first.first = i;
                break;
            }
        }
        BcRow& last = rows.back();
        const BcRow& before = rows[rows.size() - 2];
        u = Dir(last);
        const double hi = std::max(Along(u, before.first), Along(u, before.last)) - m_t.dMaxGap;
        for (std::size_t i = last.first + 1; i < last.last; ++i) {
            if (Along(u, i) >= hi) {
                last.last = i;
                break;
            }
        }
    }

    SDataBlock* MakeBlock(const std::vector<BcRow>& rows, const std::vector<double>& gaps) const {
        std::size_t multi = 0;
        for (const BcRow& row : rows)
            multi += row.last - row.first >= 2 ? 1 : 0;
        auto block = std::make_unique<SDataBlock>();
        block->bFill = 2 * multi > rows.size() ? 1 : 0;
        double gapSum = 0.0;
        for (double g : gaps)
            gapSum += g;
        block->a = 2.0 * gapSum / double(gaps.size()) / 10.0;
        block->points.push_back(m_run[rows.front().first]);
        for (const BcRow& row : rows)
            block->points.push_back(m_run[row.last]);
        if (block->bFill && !MeasureFill(rows, block.get()))
            return nullptr;
        return block.release();
    }

    // b and c of a fill; false when its inner stitches are not of one length.
    bool MeasureFill(const std::vector<BcRow>& rows, SDataBlock* block) const {
        std::vector<double> inner;
        for (const BcRow& row : rows)
            for (std::size_t i = row.first + 1; i + 1 < row.last; ++i)
                inner.push_back(BcLength(BcDiff(m_run[i], m_run[i + 1])));
        if (inner.empty())
            for (const BcRow& row : rows)
                for (std::size_t i = row.first; i < row.last; ++i)
                    inner.push_back(BcLength(BcDiff(m_run[i], m_run[i + 1])));
        const double b = BcMedian(inner);
        if (b <= 0.0)
            return false;
        std::size_t regular = 0;
        for (double len : inner)
            regular += std::fabs(len - b) <= m_t.dLengthSlack * b ? 1 : 0;
        if (4 * regular < 3 * inner.size())
            return false;
        block->b = b / 10.0;

        const BcVec u = Dir(rows.front());
        std::vector<double> shifts;
        bool havePhase = false;
        double lastPhase = 0.0;
        for (const BcRow& row : rows) {
            if (row.last - row.first < 2) {
                havePhase = false;
                continue;
            }
            const STBPoint& p = m_run[row.first + 1];
            const double phase = std::fmod(std::fmod(BcDot(u, {double(p.x), double(p.y)}), b) + b, b);
            if (havePhase) {
                double shift = std::fmod(phase - lastPhase, b);
                if (shift < 0.0)
                    shift += b;
                shifts.push_back(shift);
            }
            lastPhase = phase;
            havePhase = true;
        }
        const double c = BcMedian(shifts) / b;
        block->c = c >= 1.0 ? 0.0 : c;
        return true;
    }

    // Needle points first .. last (inclusive) that belong to no block.
    void EmitLeftover(std::size_t first, std::size_t last) {
        if (last <= first)
            return;
        double longest = 0.0;
        std::size_t reversals = 0;
        for (std::size_t i = first; i < last; ++i) {
            const BcVec d = BcDiff(m_run[i], m_run[i + 1]);
            longest = std::max(longest, BcLength(d));
            if (i + 1 < last && BcDot(BcUnit(d), BcUnit(BcDiff(m_run[i + 1], m_run[i + 2]))) < -0.5)
                ++reversals;
        }
        const std::size_t stitches = last - first;
        const auto begin = m_run.begin() + std::ptrdiff_t(first);
        const auto end = m_run.begin() + std::ptrdiff_t(last) + 1;
        if (m_stampAreas && stitches >= kBcMinPatternStitches && 3 * reversals >= stitches) {
            m_stampAreas->emplace_back(begin, end);
            auto* feed = new SDataPoints(STB_FEED);
            feed->points = {m_run[first], m_run[last]};
            Emit(feed);
            return;
        }
        if (longest > m_t.dLongStitch) {
            auto* run = new SDataWideRun;
            run->dWidth = longest / 10.0;
            run->points.assign(begin, end);
            Emit(run);
            return;
        }
        auto* run = new SDataPoints(STB_RUN);
        run->points.assign(begin, end);
        Emit(run);
    }

    const BcTolerances& m_t;
    STBBlockList& m_blocks;
    STBPointListArray* m_stampAreas;
    STBPoints m_run;
    STBPoints m_feed;
    STBPoint m_last;
    bool m_bHaveLast = false;
    int m_nRecords = 0;
};

} // namespace

int ConvertStitchesToBlocks(SStitchToBlockParams params, const std::vector<SStitchToConvert>& input,
                            STBBlockList* blocks, STBStampAreas* stampAreas) {
    if (!blocks || params.nMode != 1)
        return -1;
    const BcTolerances tolerances = BcMakeTolerances(params);
    if (stampAreas) {
        stampAreas->clear();
        stampAreas->emplace_back();
    }
    int records = 0;
    auto reader = std::make_unique<BcPartReader>(tolerances, *blocks,
                                                 stampAreas ? &stampAreas->back() : nullptr, nullptr);
    for (const SStitchToConvert& in : input) {
        switch (in.nKind) {
        case STB_INPUT_STITCH:
            reader->AddStitch({in.x, in.y});
            break;
        case STB_INPUT_FEED:
            reader->AddFeed({in.x, in.y});
            break;
        case STB_INPUT_COLOR_CHANGE: {
            reader->Flush();
            reader->Emit(new SDataType(STB_PART_END));
            records += reader->Records();
            if (stampAreas)
                stampAreas->emplace_back();
            const STBPoint changeAt{in.x, in.y};
            reader = std::make_unique<BcPartReader>(tolerances, *blocks,
                                                    stampAreas ? &stampAreas->back() : nullptr, &changeAt);
            break;
        }
        default:
            break;
        }
    }
    reader->Flush();
    return records + reader->Records();
}

void FreeSTBBlockData(STBBlockList* blocks) {
    if (!blocks)
        return;
    for (SDataType* record : *blocks)
        delete record;
    blocks->clear();
}
