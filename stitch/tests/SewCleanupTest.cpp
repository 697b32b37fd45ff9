/*
 * Runs clean-up steps of CSew, passed as member pointers, on lists built from SegDef tables and
 * compares what Dump reads back. Hand-written cases go through Check, which looks at the edited
 * list and at a copy taken earlier. Random lists go to the same steps and to simpler ones that
 * edit a plain vector one segment at a time, and both must agree. A last test drives Splice
 * directly with elements that count their moves, so the cost of an edit is held down too.
 */
#include "SewTables.h"

#include "stitch/model/internal/Splice.h"

#include <numeric>
#include <random>

namespace {

using CleanUp = void (CSew::*)();

struct Case {
    const char* name;
    CleanUp step;
    std::vector<SegDef> before, after;
};

CSew FromDefs(const std::vector<SegDef>& defs) {
    CSew sew;
    for (const SegDef& s : defs)
        sew.InsertAt(sew.GetSize(), Make(s));
    return sew;
}

void Check(const Case& c) {
    CSew sew = FromDefs(c.before);
    // The copy has to exist before the step runs: if the two lists share storage, a step that
    // writes without detaching first shows up as a changed copy.
    const CSew copy(sew);
    (sew.*c.step)();
    EXPECT_EQ(Dump(sew), c.after) << c.name;
    EXPECT_EQ(Dump(copy), c.before) << c.name << ": a copy changed";
}

const SegDef zero2{S, 2, {{4, 4}, {4, 4}}};

} // namespace

TEST(SewCleanup, ImportSequences) {
    // A split keeps the stitch's point count and leaves its first stitch zero long. In the colour
    // change case {3, 5, 6} in colour 7 follows colour 2, so 3 to 5 becomes a feed and {5, 5, 6}
    // remains; the next segment is also 7 and stays whole.
    const Case cases[] = {
        {"trailing feeds go", &CSew::AddSpecTransaction,
         {{S, 3, {{0, 0}, {1, 0}}}, {F, 3, {{1, 0}, {2, 0}}}, {F, 3, {{2, 0}, {3, 0}}}, {F, 3, {{3, 0}, {4, 0}}}},
         {{S, 3, {{0, 0}, {1, 0}}}}},
        {"only feeds", &CSew::AddSpecTransaction, {{F, 3, {{1, 0}, {2, 0}}}, {F, 3, {{2, 0}, {3, 0}}}}, {}},
        {"feeds take the colour that follows", &CSew::AddSpecTransaction,
         {{S, 5, {{0, 0}, {1, 0}}}, {F, 5, {{1, 0}, {9, 0}}}, {F, 5, {{9, 0}, {9, 9}}}, {S, 9, {{9, 9}, {5, 5}}}},
         {{S, 5, {{0, 0}, {1, 0}}}, {F, 9, {{1, 0}, {9, 0}}}, {F, 9, {{9, 0}, {9, 9}}}, {S, 9, {{9, 9}, {5, 5}}}}},
        {"a feed at the very start takes the colour that follows", &CSew::AddSpecTransaction,
         {{F, 2, {{0, 0}, {1, 0}}}, {S, 5, {{1, 0}, {2, 0}}}},
         {{F, 5, {{0, 0}, {1, 0}}}, {S, 5, {{1, 0}, {2, 0}}}}},
        {"leading feeds go, inner ones stay", &CSew::AddPhcSpecTransaction,
         {{F, 1, {{0, 0}, {1, 0}}}, {F, 1, {{1, 0}, {2, 0}}}, {S, 1, {{2, 0}, {3, 0}}}, {F, 1, {{3, 0}, {9, 0}}},
          {S, 1, {{9, 0}, {9, 1}}}},
         {{S, 1, {{2, 0}, {3, 0}}}, {F, 1, {{3, 0}, {9, 0}}}, {S, 1, {{9, 0}, {9, 1}}}}},
        {"first stitch after a colour change becomes a feed", &CSew::AddTFDSpecTransaction4,
         {{S, 2, {{0, 0}, {1, 0}}}, {S, 7, {{3, 0}, {5, 0}, {6, 0}}}, {S, 7, {{6, 0}, {8, 0}}}},
         {{S, 2, {{0, 0}, {1, 0}}}, {F, 7, {{3, 0}, {5, 0}}}, {S, 7, {{5, 0}, {5, 0}, {6, 0}}}, {S, 7, {{6, 0}, {8, 0}}}}},
        {"first stitch after a feed becomes a feed", &CSew::AddTFDSpecTransaction,
         {{S, 1, {{-9, 0}, {-1, 0}}}, {F, 1, {{-1, 0}, {0, 0}}}, {S, 1, {{0, 0}, {5, 0}, {9, 0}}}},
         {{S, 1, {{-9, 0}, {-1, 0}}}, {F, 1, {{-1, 0}, {0, 0}}}, {F, 1, {{0, 0}, {5, 0}}},
          {S, 1, {{5, 0}, {5, 0}, {9, 0}}}}},
        {"a stitch after a feed that starts in place stays", &CSew::AddTFDSpecTransaction,
         {{S, 1, {{-9, 0}, {0, 0}}}, {F, 1, {{0, 0}, {0, 0}}}, {S, 1, {{0, 0}, {0, 0}, {9, 0}}}},
         {{S, 1, {{-9, 0}, {0, 0}}}, {F, 1, {{0, 0}, {0, 0}}}, {S, 1, {{0, 0}, {0, 0}, {9, 0}}}}},
        {"a feed and a colour change split once", &CSew::AddTFDSpecTransaction,
         {{S, 2, {{0, 0}, {1, 0}}}, {F, 7, {{1, 0}, {3, 0}}}, {S, 7, {{3, 0}, {5, 0}}}},
         {{S, 2, {{0, 0}, {1, 0}}}, {F, 7, {{1, 0}, {3, 0}}}, {F, 7, {{3, 0}, {5, 0}}}, {S, 7, {{5, 0}, {5, 0}}}}},
        {"a zero stitch after a feed takes the next colour", &CSew::AddTFDSpecTransaction,
         {{S, 2, {{0, 0}, {4, 0}}}, {F, 2, {{4, 0}, {4, 4}}}, zero2, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}},
         {{S, 2, {{0, 0}, {4, 0}}}, {F, 7, {{4, 0}, {4, 4}}}, {S, 7, {{4, 4}, {4, 4}}}, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}}},
        {"a zero stitch after stitches keeps its colour", &CSew::AddTFDSpecTransaction,
         {{S, 2, {{0, 0}, {4, 4}}}, zero2, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}},
         {{S, 2, {{0, 0}, {4, 4}}}, zero2, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}}},
        {"a two-point feed is folded into what follows", &CSew::AddHusSpecTransaction,
         {{S, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {20, 0}}}, {S, 1, {{21, 0}, {30, 0}}}},
         {{S, 1, {{0, 0}, {5, 0}}}, {S, 1, {{5, 0}, {30, 0}}}}},
        {"a three-point feed stays", &CSew::AddHusSpecTransaction,
         {{S, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {9, 0}, {20, 0}}}, {S, 1, {{20, 0}, {30, 0}}}},
         {{S, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {9, 0}, {20, 0}}}, {F, 1, {{20, 0}, {30, 0}}},
          {S, 1, {{30, 0}, {30, 0}}}}},
        {"a feed at the start or after a feed is not folded", &CSew::AddHusSpecTransaction,
         {{F, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {6, 0}}}, {S, 1, {{6, 0}, {6, 0}, {9, 0}}}, {F, 1, {{9, 0}, {9, 5}}}},
         {{F, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {6, 0}}}, {S, 1, {{6, 0}, {6, 0}, {9, 0}}}}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(SewCleanup, CutworkRunsAreGroupedByNeedle) {
    // A run is a stretch of neighbouring segments in colours 96 to 99, sorted by needle with equal
    // needles kept in order. In the first case 96 ends at 40 and 98 starts at 0, so a feed from 40
    // to 0 is added in the colour it leads to; 99 ends at 30, where colour 5 starts, so none is
    // added there.
    const Case cases[] = {
        {"98 96 99 96 become 96 96 98 99 with feeds where they do not meet", &CSew::SortCutworkSewSeg,
         {{S, 5, {{-5, 0}, {10, 0}}},
          {S, 98, {{0, 0}, {10, 0}}},
          {S, 96, {{10, 0}, {20, 0}}},
          {S, 99, {{20, 0}, {30, 0}}},
          {S, 96, {{30, 0}, {40, 0}}},
          {S, 5, {{30, 0}, {35, 0}}}},
         {{S, 5, {{-5, 0}, {10, 0}}},
          {S, 96, {{10, 0}, {20, 0}}},
          {F, 96, {{20, 0}, {30, 0}}},
          {S, 96, {{30, 0}, {40, 0}}},
          {F, 98, {{40, 0}, {0, 0}}},
          {S, 98, {{0, 0}, {10, 0}}},
          {F, 99, {{10, 0}, {20, 0}}},
          {S, 99, {{20, 0}, {30, 0}}},
          {S, 5, {{30, 0}, {35, 0}}}}},
        {"feeds of the run are moved to meet their neighbours", &CSew::SortCutworkSewSeg,
         {{S, 5, {{-5, 0}, {0, 0}}}, {F, 97, {{0, 0}, {50, 0}}}, {S, 97, {{50, 0}, {60, 0}}}, {S, 96, {{60, 0}, {70, 0}}}},
         {{S, 5, {{-5, 0}, {0, 0}}},
          {F, 96, {{0, 0}, {60, 0}}},
          {S, 96, {{60, 0}, {70, 0}}},
          {F, 97, {{70, 0}, {50, 0}}},
          {S, 97, {{50, 0}, {60, 0}}}}},
        {"two runs, each on its own", &CSew::SortCutworkSewSeg,
         {{S, 97, {{0, 0}, {1, 0}}}, {S, 96, {{1, 0}, {2, 0}}}, {S, 1, {{2, 0}, {3, 0}}}, {S, 99, {{3, 0}, {4, 0}}},
          {S, 98, {{4, 0}, {5, 0}}}},
         {{S, 96, {{1, 0}, {2, 0}}}, {F, 97, {{2, 0}, {0, 0}}}, {S, 97, {{0, 0}, {1, 0}}}, {F, 1, {{1, 0}, {2, 0}}},
          {S, 1, {{2, 0}, {3, 0}}}, {F, 98, {{3, 0}, {4, 0}}}, {S, 98, {{4, 0}, {5, 0}}}, {F, 99, {{5, 0}, {3, 0}}},
          {S, 99, {{3, 0}, {4, 0}}}}},
    };
    for (const Case& c : cases)
        Check(c);
}

namespace {

// The clean-ups as first written, an insert or erase in the middle of the list per segment they
// touch: the one-pass steps must give the same lists.
namespace reference {

using Segs = std::vector<SegDef>;

bool IsFeed(const SegDef& s) {
    return s.type == F;
}

// Being false below two points, this also guards Split, which reads the first two.
bool MovesFirst(const SegDef& s) {
    return s.points.size() >= 2 && s.points[0] != s.points[1];
}

// The feed is built before the stitch's first point is overwritten, as it needs the old one. The
// stitch moves to i + 1, so callers pass i++ and their loop then steps past both.
void Split(Segs& l, size_t i) {
    SegDef feed{F, l[i].color, {l[i].points[0], l[i].points[1]}, 1};
    l[i].points[0] = l[i].points[1];
    l.insert(l.begin() + std::ptrdiff_t(i), feed);
}

void TrailingFeeds(Segs& l) {
    while (!l.empty() && IsFeed(l.back()))
        l.pop_back();
}

// Going from back to front lets a row of feeds take the colour of the first other segment after
// it: 5, F5, F5, 9 gives 5, F9, F9, 9. The last segment keeps its colour even if it is a feed.
void RecolourFeeds(Segs& l) {
    if (l.size() < 2)
        return;
    UINT following = l.back().color;
    for (size_t i = l.size() - 1; i-- > 0;) {
        if (IsFeed(l[i]))
            l[i].color = following;
        following = l[i].color;
    }
}

// The flag outlives satin segments: they neither use nor clear it, so a stitch behind feed and
// satin is still split. A stitch that starts in place clears it without a split.
void AfterFeeds(Segs& l) {
    bool afterFeeds = false;
    for (size_t i = 0; i < l.size(); ++i) {
        if (IsFeed(l[i])) {
            afterFeeds = true;
        } else if (l[i].type == S && afterFeeds) {
            afterFeeds = false;
            if (MovesFirst(l[i]))
                Split(l, i++);
        }
    }
}

// Feeds count as the previous colour too, so a stitch behind a feed of its own colour is not split
// here.
void AfterColourChange(Segs& l) {
    if (l.empty())
        return;
    UINT previous = l[0].color;
    for (size_t i = 1; i < l.size(); ++i) {
        const UINT color = l[i].color;
        if (color != previous && l[i].type == S && MovesFirst(l[i]))
            Split(l, i++);
        previous = color;
    }
}

// Feeds are recoloured last so that they see the new colour of a zero stitch: colours 2, F2, zero
// 2, 7 become 2, F2, zero 7, 7 and then 2, F7, zero 7, 7. The first and last segments are not
// tried as zero stitches.
void ZeroStitches(Segs& l) {
    if (l.size() >= 2) {
        UINT following = l.back().color;
        for (size_t i = l.size() - 2; i >= 1; --i) {
            const bool zero = l[i].type == S && l[i].points.size() == 2 && l[i].points[0] == l[i].points[1];
            if (zero && IsFeed(l[i - 1]))
                l[i].color = following;
            following = l[i].color;
        }
    }
    RecolourFeeds(l);
}

void FoldShortFeeds(Segs& l) {
    // Starting as true keeps a feed at the head of the list from being folded, since no stitch
    // comes before it.
    bool previousWasFeed = true;
    size_t i = 0;
    while (i + 1 < l.size()) {
        if (IsFeed(l[i]) && !IsFeed(l[i + 1]) && !previousWasFeed) {
            if (l[i].points.size() == 2 && !l[i + 1].points.empty()) {
                l[i + 1].points[0] = l[i].points[0];
                l.erase(l.begin() + std::ptrdiff_t(i));
                previousWasFeed = false;
                // The index stays put because the erase has moved the following segment into this
                // place.
                continue;
            }
            previousWasFeed = true;
        } else {
            previousWasFeed = IsFeed(l[i]);
        }
        ++i;
    }
}

Segs TFD(Segs l) {
    TrailingFeeds(l);
    AfterFeeds(l);
    AfterColourChange(l);
    ZeroStitches(l);
    return l;
}

Segs TFD4(Segs l) {
    AfterColourChange(l);
    return l;
}

// Trailing feeds go last here but first in TFD, and that shows: in F1, zero 1, F2 the zero stitch
// takes colour 2 before the last feed goes, while in TFD it is already last and keeps 1.
Segs Hus(Segs l) {
    FoldShortFeeds(l);
    AfterFeeds(l);
    ZeroStitches(l);
    TrailingFeeds(l);
    return l;
}

} // namespace reference

// Lists of every kind of run the steps tell apart: feeds in a row, stitches after a feed or a
// colour change, zero stitches, feeds of two and three points, satin segments, short segments.
std::vector<std::vector<SegDef>> Lists() {
    std::vector<std::vector<SegDef>> lists = {
        {},
        {{F, 1, {{0, 0}, {1, 0}}}},
        {{S, 1, {{0, 0}}}, {F, 1, {{0, 0}, {1, 0}}}, {S, 1, {{1, 0}}}, {F, 2, {}}, {S, 2, {}}},
        {{F, 1, {{0, 0}, {1, 0}}}, {S, 2, {{1, 0}, {2, 0}}}, {F, 2, {{2, 0}, {3, 0}}}, {S, 3, {{3, 0}, {4, 0}}}},
        {{S, 1, {{0, 0}, {1, 0}}}, {F, 1, {{1, 0}, {5, 0}}}, {SewSegSatin12, 1, {{5, 0}, {6, 0}, {5, 1}}},
         {S, 1, {{5, 1}, {7, 1}}}},
    };
    // Every list the small alphabet makes, in a fixed pseudo-random order.
    std::mt19937 random(20240611);
    const SewSegType types[] = {S, S, F, F, SewSegSatin11};
    for (int n = 0; n < 3000; ++n) {
        std::vector<SegDef> list;
        const int length = int(random() % 12);
        for (int s = 0; s < length; ++s) {
            // Few colours and a grid of 3 by 2 points make equal neighbours frequent, and segments
            // may have no point or just one.
            SegDef seg{types[random() % 5], UINT(1 + random() % 3), {}};
            const int points = int(random() % 4);
            for (int p = 0; p < points; ++p)
                seg.points.push_back(CPoint(int(random() % 3), int(random() % 2)));
            list.push_back(seg);
        }
        lists.push_back(list);
    }
    return lists;
}

} // namespace

TEST(SewCleanup, OnePassStepsGiveTheListsOfOneEditPerSegment) {
    const struct {
        const char* name;
        CleanUp step;
        std::vector<SegDef> (*expected)(std::vector<SegDef>);
    } steps[] = {
        {"TFD", &CSew::AddTFDSpecTransaction, reference::TFD},
        {"TFD4", &CSew::AddTFDSpecTransaction4, reference::TFD4},
        {"HUS", &CSew::AddHusSpecTransaction, reference::Hus},
    };
    // Counts results that differ from their input, so that steps doing nothing on both sides could
    // not pass unnoticed; there are 3005 lists and three steps, 9015 results.
    int changed = 0;
    for (const std::vector<SegDef>& list : Lists()) {
        for (const auto& step : steps) {
            CSew sew = FromDefs(list);
            (sew.*step.step)();
            const std::vector<SegDef> expected = step.expected(list);
            ASSERT_EQ(Dump(sew), expected) << step.name << " of " << testing::PrintToString(list);
            changed += expected != list;
        }
    }
    // The lists exercise the steps: most of them change.
    EXPECT_GT(changed, 4000);
}

namespace {

// An element that counts how often it is moved.
struct Counted {
    int id;
    long* moves;
    Counted(int i, long* m) : id(i), moves(m) {}
    // Declaring a move constructor deletes the copies, so splicing code that copied an element
    // would not compile instead of escaping the count.
    Counted(Counted&& o) noexcept : id(o.id), moves(o.moves) { ++*moves; }
    Counted& operator=(Counted&& o) noexcept {
        id = o.id;
        moves = o.moves;
        ++*moves;
        return *this;
    }
};

std::vector<int> Ids(const std::vector<Counted>& list) {
    std::vector<int> ids;
    for (const Counted& c : list)
        ids.push_back(c.id);
    return ids;
}

} // namespace

// A long list edited at every other place moves each element once, not once per edit before it.
TEST(SewCleanup, SplicingMovesEachElementOnce) {
    constexpr int n = 20000;
    long moves = 0;
    std::vector<Counted> list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.emplace_back(i, &moves);
    std::vector<size_t> at;
    std::vector<Counted> items;
    // Positions refer to the list before any insertion and ascend. Inserted ids are negative even
    // for i = 0, where -i - 1 is -1, which is how they are found again below.
    for (int i = 0; i < n; i += 2) {
        at.push_back(size_t(i));
        items.emplace_back(-i - 1, &moves);
    }
    at.push_back(n); // and one at the end
    items.emplace_back(-n - 1, &moves);
    // Read before the items are moved away: 10000 even places and the end make 10001. The bound is
    // then 30001 moves, where one insert per edit would take about 100 million.
    const size_t inserted = items.size();

    moves = 0;
    Splice::InsertBefore(list, at, std::move(items));
    EXPECT_LE(moves, long(n + inserted));
    ASSERT_EQ(list.size(), n + inserted);
    std::vector<int> expected;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0)
            expected.push_back(-i - 1);
        expected.push_back(i);
    }
    expected.push_back(-n - 1);
    EXPECT_EQ(Ids(list), expected);

    // Taking the inserted ones out again gives the list back.
    std::vector<size_t> inserts;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id < 0)
            inserts.push_back(i);
    moves = 0;
    Splice::RemoveAt(list, inserts);
    EXPECT_LE(moves, long(n));
    std::vector<int> original(n);
    std::iota(original.begin(), original.end(), 0);
    EXPECT_EQ(Ids(list), original);
}
