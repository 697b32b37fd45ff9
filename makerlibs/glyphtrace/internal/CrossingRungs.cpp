#include "makerlibs/glyphtrace/internal/CrossingRungs.h"

#include <algorithm>
#include <cstddef>

namespace glyphtrace::detail {

namespace {

struct RungBox {
    double left, top, right, bottom;
    bool Meets(const RungBox& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    // A box with a NaN meets nothing: it stays out of the trees.
    bool Usable() const { return left <= right && top <= bottom; }
};

RungBox RungBoxOf(Vec a, Vec b) {
    return RungBox{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

double RungTurnSide(Vec o, Vec p, Vec q) {
    return Cross(p - o, q - o);
}

bool RungSegmentsCross(Vec a, Vec b, Vec c, Vec d) {
    const double d1 = RungTurnSide(a, b, c), d2 = RungTurnSide(a, b, d), d3 = RungTurnSide(c, d, a),
                 d4 = RungTurnSide(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Boxes over the samples in their order along the column, in a balanced tree: neighbouring
// samples lie close, so a query descends into few branches.
class SampleBoxTree {
public:
    explicit SampleBoxTree(size_t count) {
        while (m_leaves < count)
            m_leaves *= 2;
        m_box.resize(2 * m_leaves);
        m_filled.assign(2 * m_leaves, false);
    }

    // Leaves first, then Build; Set and Clear keep the tree up to date after that.
    void Put(size_t i, const RungBox& box) {
        if (!box.Usable())
            return;
        m_box[m_leaves + i] = box;
        m_filled[m_leaves + i] = true;
    }
    void Build() {
        for (size_t node = m_leaves - 1; node >= 1; --node)
            Join(node);
    }
    void Set(size_t i, const RungBox& box) {
        m_filled[m_leaves + i] = false;
        Put(i, box);
        Rise(m_leaves + i);
    }
    void Clear(size_t i) {
        m_filled[m_leaves + i] = false;
        Rise(m_leaves + i);
    }

    // The samples whose box meets `query`.
    void Find(const RungBox& query, std::vector<size_t>& out, std::uint64_t& work) const {
        out.clear();
        Descend(1, query, out, work);
    }

private:
    void Join(size_t node) {
        const size_t a = 2 * node, b = a + 1;
        m_filled[node] = m_filled[a] || m_filled[b];
        if (m_filled[a] && m_filled[b])
            m_box[node] =
                RungBox{std::min(m_box[a].left, m_box[b].left), std::min(m_box[a].top, m_box[b].top),
                        std::max(m_box[a].right, m_box[b].right), std::max(m_box[a].bottom, m_box[b].bottom)};
        else if (m_filled[node])
            m_box[node] = m_filled[a] ? m_box[a] : m_box[b];
    }
    void Rise(size_t node) {
        for (node /= 2; node >= 1; node /= 2)
            Join(node);
    }
    void Descend(size_t node, const RungBox& query, std::vector<size_t>& out, std::uint64_t& work) const {
        ++work;
        if (!m_filled[node] || !m_box[node].Meets(query))
            return;
        if (node >= m_leaves) {
            out.push_back(node - m_leaves);
            return;
        }
        Descend(2 * node, query, out, work);
        Descend(2 * node + 1, query, out, work);
    }

    size_t m_leaves = 1;
    std::vector<RungBox> m_box;
    std::vector<bool> m_filled;
};

// A sample's reach is the box of its rung and the next sample's: a rung crossing the sample's rung
// or its rails on to the next meets it, and each crossing is counted at the reach it meets. The
// counts are sums over such pairs, so dropping a rung takes back only the pairs it ends or whose
// reach it shapes (its own, the previous sample's) and counts the previous sample's reach again,
// over the rails joined past it.
class CrossingRungCleaner {
public:
    static constexpr size_t kNone = size_t(-1);

    CrossingRungCleaner(const std::vector<RungEnds>& samples, double maxGap, std::uint64_t& work)
        : m_samples(samples), m_maxGap(maxGap), m_work(work), m_n(samples.size()), m_prev(m_n), m_next(m_n),
          m_alive(m_n, true), m_box(m_n), m_count(m_n, 0), m_rungTree(m_n), m_reachTree(m_n),
          m_touched(m_n, false) {
        for (size_t i = 0; i < m_n; ++i) {
            m_prev[i] = i == 0 ? kNone : i - 1;
            m_next[i] = i + 1 < m_n ? i + 1 : kNone;
            m_box[i] = RungBoxOf(m_samples[i].left, m_samples[i].right);
        }
        for (size_t i = 0; i < m_n; ++i) {
            if (IsRung(i))
                m_rungTree.Put(i, m_box[i]);
            m_reachTree.Put(i, Reach(i));
        }
        m_rungTree.Build();
        m_reachTree.Build();
        for (size_t j = 0; j < m_n; ++j)
            TallyAtReach(j, +1);
        while (m_worstLeaves < m_n)
            m_worstLeaves *= 2;
        m_worst.assign(2 * m_worstLeaves, 0);
        for (size_t i = 0; i < m_n; ++i)
            m_worst[m_worstLeaves + i] = Standing(i);
        for (size_t node = m_worstLeaves - 1; node >= 1; --node)
            m_worst[node] = std::max(m_worst[2 * node], m_worst[2 * node + 1]);
        m_touchedList.clear();
        std::fill(m_touched.begin(), m_touched.end(), false);
    }

    void Run(const std::atomic<bool>* cancel, std::vector<bool>& keep) {
        while (!(cancel && cancel->load(std::memory_order_relaxed)) && m_worst[1] > 0) {
            // The first of the most crossed.
            size_t node = 1;
            while (node < m_worstLeaves)
                node = m_worst[2 * node] >= m_worst[2 * node + 1] ? 2 * node : 2 * node + 1;
            Drop(node - m_worstLeaves);
        }
        keep = m_alive;
    }

private:
    bool IsRung(size_t i) const { return m_samples[i].leftFound && m_samples[i].rightFound; }

    RungBox Reach(size_t j) const {
        RungBox reach = m_box[j];
        if (m_next[j] != kNone) {
            const RungBox& next = m_box[m_next[j]];
            reach = RungBox{std::min(reach.left, next.left), std::min(reach.top, next.top),
                            std::max(reach.right, next.right), std::max(reach.bottom, next.bottom)};
        }
        return reach;
    }

    // What the sample stands at for dropping: nothing for an end or beside a long gap.
    int Standing(size_t k) const {
        if (!m_alive[k] || m_prev[k] == kNone || m_next[k] == kNone ||
            !(m_samples[m_next[k]].s - m_samples[m_prev[k]].s <= m_maxGap))
            return 0;
        return m_count[k];
    }

    void Add(size_t i, int delta) {
        m_count[i] += delta;
        if (!m_touched[i]) {
            m_touched[i] = true;
            m_touchedList.push_back(i);
        }
    }

    // The crossings counted at j's reach: earlier rungs with j's rung, and every rung but j's and
    // the next one's with the rails from j on.
    void TallyAtReach(size_t j, int delta) {
        m_rungTree.Find(Reach(j), m_found, m_work);
        const size_t next = m_next[j];
        const RungEnds& v = m_samples[j];
        for (const size_t i : m_found) {
            ++m_work;
            const RungEnds& u = m_samples[i];
            if (i < j && IsRung(j) && RungSegmentsCross(u.left, u.right, v.left, v.right)) {
                Add(i, delta);
                Add(j, delta);
            }
            if (next == kNone || i == j || i == next)
                continue;
            const RungEnds& w = m_samples[next];
            if (v.leftFound && w.leftFound && RungSegmentsCross(u.left, u.right, v.left, w.left)) {
                Add(i, delta);
                Add(j, delta);
                Add(next, delta);
            }
            if (v.rightFound && w.rightFound && RungSegmentsCross(u.left, u.right, v.right, w.right)) {
                Add(i, delta);
                Add(j, delta);
                Add(next, delta);
            }
        }
    }

    // The crossings counted at the reaches that rung i meets, but for its own reach and the one
    // ending at it: i's rung with later rungs and with the rails clear of i.
    void TallyAtRung(size_t i, int delta) {
        if (!IsRung(i))
            return;
        m_reachTree.Find(m_box[i], m_found, m_work);
        const RungEnds& u = m_samples[i];
        for (const size_t j : m_found) {
            ++m_work;
            const RungEnds& v = m_samples[j];
            if (j > i && IsRung(j) && RungSegmentsCross(u.left, u.right, v.left, v.right)) {
                Add(i, delta);
                Add(j, delta);
            }
            const size_t next = m_next[j];
            if (next == kNone || j == i || next == i)
                continue;
            const RungEnds& w = m_samples[next];
            if (v.leftFound && w.leftFound && RungSegmentsCross(u.left, u.right, v.left, w.left)) {
                Add(i, delta);
                Add(j, delta);
                Add(next, delta);
            }
            if (v.rightFound && w.rightFound && RungSegmentsCross(u.left, u.right, v.right, w.right)) {
                Add(i, delta);
                Add(j, delta);
                Add(next, delta);
            }
        }
    }

    void Drop(size_t k) {
        const size_t p = m_prev[k], q = m_next[k];
        // Everything k takes part in, and p's reach, which runs on to k.
        TallyAtReach(k, -1);
        TallyAtRung(k, -1);
        TallyAtReach(p, -1);
        m_alive[k] = false;
        m_rungTree.Clear(k);
        m_reachTree.Clear(k);
        m_next[p] = q;
        m_prev[q] = p;
        m_reachTree.Set(p, Reach(p));
        TallyAtReach(p, +1);
        for (const size_t i : {k, p, q})
            if (!m_touched[i]) {
                m_touched[i] = true;
                m_touchedList.push_back(i);
            }
        for (const size_t i : m_touchedList) {
            m_touched[i] = false;
            size_t node = m_worstLeaves + i;
            m_worst[node] = Standing(i);
            for (node /= 2; node >= 1; node /= 2)
                m_worst[node] = std::max(m_worst[2 * node], m_worst[2 * node + 1]);
        }
        m_touchedList.clear();
    }

    const std::vector<RungEnds>& m_samples;
    double m_maxGap;
    std::uint64_t& m_work;
    size_t m_n;
    std::vector<size_t> m_prev, m_next;
    std::vector<bool> m_alive;
    std::vector<RungBox> m_box;
    std::vector<int> m_count;
    // Every rung's box, and every sample's reach.
    SampleBoxTree m_rungTree, m_reachTree;
    std::vector<size_t> m_found;
    // The greatest standing under each node, over the samples in order.
    size_t m_worstLeaves = 1;
    std::vector<int> m_worst;
    std::vector<bool> m_touched;
    std::vector<size_t> m_touchedList;
};

} // namespace

std::vector<bool> KeepUncrossedRungs(const std::vector<RungEnds>& samples, double maxGap,
                                     const std::atomic<bool>* cancel, std::uint64_t* work) {
    std::uint64_t spent = 0;
    std::vector<bool> keep(samples.size(), true);
    if (samples.size() > 2) {
        CrossingRungCleaner cleaner(samples, maxGap, spent);
        cleaner.Run(cancel, keep);
    }
    if (work)
        *work = spent;
    return keep;
}

} // namespace glyphtrace::detail
