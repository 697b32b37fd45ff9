// The clean-ups that end the readers of other machines' files, and the order of cutwork
// segments. Every step works on the list in place.
#include "stitch/model/Sew.h"

#include "stitch/model/internal/Splice.h"

#include <algorithm>

namespace {

constexpr UINT firstCutworkNeedle = 96;
constexpr UINT lastCutworkNeedle = 99;

bool IsCutwork(const CSewSeg& seg) {
    return seg.GetColor() >= firstCutworkNeedle && seg.GetColor() <= lastCutworkNeedle;
}

bool IsFeed(const CSewSeg& seg) {
    return seg.GetType() == SewSegFeed;
}

// Whether the segment has the points its entry and exit are taken from.
bool HasEnds(const CSewSeg& seg) {
    const int n = seg.GetRep()->m_Points.GetSize();
    return seg.GetType() >= SewSegSatin11 && seg.GetType() <= SewSegSatin22 ? n >= 2 : n >= 1;
}

CPoint PointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

// A stitch segment whose first needle move goes somewhere, which the splitting steps make a feed.
bool MovesFirst(const CSewSeg& seg) {
    const CPoints& points = seg.GetRep()->m_Points;
    return points.GetSize() >= 2 && PointAt(points, 0) != PointAt(points, 1);
}

} // namespace

void CSew::AddSpecTransaction() {
    AddSpecTransaction1();
    AddSpecTransaction5();
}

void CSew::AddTFDSpecTransaction() {
    AddSpecTransaction1();
    AddTFDSpecTransaction3();
    AddTFDSpecTransaction4();
    AddTFDSpecTransaction5();
}

void CSew::AddHusSpecTransaction() {
    AddSpecTransaction6();
    AddTFDSpecTransaction3();
    AddTFDSpecTransaction5();
    AddSpecTransaction1();
}

void CSew::AddPhcSpecTransaction() { AddSpecTransaction2(); }

// Trailing feeds.
void CSew::AddSpecTransaction1() {
    CopyOnWrite();
    while (!Segs().empty() && IsFeed(*Segs().back()))
        Segs().pop_back();
}

// Leading feeds.
void CSew::AddSpecTransaction2() {
    CopyOnWrite();
    const auto firstKept = std::find_if(Segs().begin(), Segs().end(), [](const auto& s) { return !IsFeed(*s); });
    Segs().erase(Segs().begin(), firstKept);
}

// Every feed takes the colour of what follows it.
void CSew::AddSpecTransaction5() {
    CopyOnWrite();
    if (Segs().size() < 2)
        return;
    UINT following = Segs().back()->GetColor();
    for (size_t i = Segs().size() - 1; i-- > 0;) {
        CSewSeg& seg = *Segs()[i];
        if (IsFeed(seg) && seg.GetColor() != following)
            seg.SetColor(following);
        following = seg.GetColor();
    }
}

void CSew::SplitFirstStitches(const std::vector<size_t>& at) {
    std::vector<std::unique_ptr<CSewSeg>> feeds;
    feeds.reserve(at.size());
    for (const size_t i : at) {
        const CSewSeg& seg = *Segs()[i];
        const CPoints& points = seg.GetRep()->m_Points;
        CPoints feed;
        feed.Add(PointAt(points, 0));
        feed.Add(PointAt(points, 1));
        feeds.push_back(std::make_unique<CSewSeg>(SewSegFeed, seg.GetColor(), feed, 1));
    }
    for (const size_t i : at) {
        CPoints& points = Segs()[i]->WritablePoints();
        points.SetAt(0, PointAt(points, 1));
    }
    Splice::InsertBefore(Segs(), at, std::move(feeds));
}

// The first needle move after a jump is a jump too in the formats that write it as a stitch.
void CSew::AddTFDSpecTransaction3() {
    CopyOnWrite();
    std::vector<size_t> split;
    bool afterFeeds = false;
    for (size_t i = 0; i < Segs().size(); ++i) {
        const CSewSeg& seg = *Segs()[i];
        if (IsFeed(seg)) {
            afterFeeds = true;
        } else if (seg.GetType() == SewSegStitch && afterFeeds) {
            afterFeeds = false;
            if (MovesFirst(seg))
                split.push_back(i);
        }
    }
    SplitFirstStitches(split);
}

// The same after a change of colour. The feeds put in take their segment's colour, so they change
// no colour that a later segment is compared with.
void CSew::AddTFDSpecTransaction4() {
    CopyOnWrite();
    if (Segs().empty())
        return;
    std::vector<size_t> split;
    UINT previous = Segs().front()->GetColor();
    for (size_t i = 1; i < Segs().size(); ++i) {
        const CSewSeg& seg = *Segs()[i];
        const UINT color = seg.GetColor();
        if (color != previous && seg.GetType() == SewSegStitch && MovesFirst(seg))
            split.push_back(i);
        previous = color;
    }
    SplitFirstStitches(split);
}

int CSew::IsZeroStitch(const CSewSeg& seg) {
    const CPoints& points = seg.GetRep()->m_Points;
    return seg.GetType() == SewSegStitch && points.GetSize() == 2 && PointAt(points, 0) == PointAt(points, 1);
}

// A zero stitch right after a feed belongs to what follows it, like the feed.
void CSew::AddTFDSpecTransaction5() {
    CopyOnWrite();
    if (Segs().size() >= 2) {
        UINT following = Segs().back()->GetColor();
        for (size_t i = Segs().size() - 2; i >= 1; --i) {
            CSewSeg& seg = *Segs()[i];
            if (seg.GetColor() != following && IsZeroStitch(seg) && IsFeed(*Segs()[i - 1]))
                seg.SetColor(following);
            following = seg.GetColor();
        }
    }
    AddSpecTransaction5();
}

// A two-point feed between two sewn pieces is folded into the start of the next one. A feed at
// the very start, or after another feed, stays. Folding changes no segment type and no point
// count that a later decision reads, so the feeds to fold are found first and taken out at once.
void CSew::AddSpecTransaction6() {
    CopyOnWrite();
    std::vector<size_t> folded;
    bool previousWasFeed = true;
    for (size_t i = 0; i + 1 < Segs().size(); ++i) {
        const CSewSeg& seg = *Segs()[i];
        CSewSeg& next = *Segs()[i + 1];
        if (IsFeed(seg) && !IsFeed(next) && !previousWasFeed) {
            const CPoints& feed = seg.GetRep()->m_Points;
            if (feed.GetSize() == 2 && next.GetRep()->m_Points.GetSize() > 0) {
                next.WritablePoints().SetAt(0, PointAt(feed, 0));
                folded.push_back(i);
                previousWasFeed = false;
                continue;
            }
            previousWasFeed = true;
        } else {
            previousWasFeed = IsFeed(seg);
        }
    }
    Splice::RemoveAt(Segs(), folded);
}

void CSew::SortCutworkSewSeg() {
    CopyOnWrite();
    int i = 0;
    while (i < GetSize()) {
        if (!IsCutwork(*Segs()[size_t(i)])) {
            ++i;
            continue;
        }
        int end = i;
        while (end < GetSize() && IsCutwork(*Segs()[size_t(end)]))
            ++end;
        SortCutworkSewSegCore(i, &end);
        i = end;
    }
}

void CSew::SortCutworkSewSegCore(int first, int* end) {
    // Each needle's cuts together, in needle order and otherwise as they were.
    std::stable_sort(Segs().begin() + first, Segs().begin() + *end,
                     [](const auto& a, const auto& b) { return a->GetColor() < b->GetColor(); });
    for (int j = first > 0 ? first - 1 : first; j < *end && j + 1 < GetSize(); ++j) {
        CSewSeg& from = *Segs()[size_t(j)];
        CSewSeg& to = *Segs()[size_t(j) + 1];
        if (!HasEnds(from) || !HasEnds(to))
            continue;
        const CPoint exit = from.GetEndPoint(), entry = to.GetStartPoint();
        if (exit == entry)
            continue;
        if (IsFeed(to)) {
            to.WritablePoints().SetAt(0, exit);
        } else if (IsFeed(from)) {
            CPoints& points = from.WritablePoints();
            points.SetAt(points.GetSize() - 1, entry);
        } else {
            CPoints feed;
            feed.Add(exit);
            feed.Add(entry);
            Segs().insert(Segs().begin() + j + 1, std::make_unique<CSewSeg>(SewSegFeed, to.GetColor(), feed, 1));
            ++*end;
        }
    }
}
