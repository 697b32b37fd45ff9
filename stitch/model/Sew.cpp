#include "stitch/model/Sew.h"

#include "charts/BasicColors.h"
#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "stitch/model/internal/SewSegJoint.h"
#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <iterator>

IMPLEMENT_SERIAL(CSew, CObject, 0)

namespace {

// Gaps up to this length between stitches of one colour are sewn instead of jumped.
constexpr double maxSewnJoin = 10.0;

// Whether the points lie at most maxSewnJoin apart by the C library's hypot, without the root:
// between whole coordinates that length is at most 10 exactly when the sum of the squares is at
// most 100 (the sums next to it, 99 and 101, lie far from the bound), and squares too large to be
// exact are far beyond it.
bool WithinSewnJoin(CPoint a, CPoint b) {
    static_assert(maxSewnJoin == 10.0);
    const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
    return dx * dx + dy * dy <= 100.0;
}

// The joins that Append puts before a segment after the list's last one, decided from the two
// segments' kinds, colours and points (CSew::Add2With and CSewAppender alike).
struct Join {
    bool sewLast = false; // the last segment is sewn on into what follows: its cut flag is cleared
    bool push = false;    // a two-point segment from the exit point goes in first
    SewSegType type = SewSegFeed;
    CPoint to;         // the end of that segment
    bool drop = false; // it takes the segment's place: the segment is left out
};

[[gnu::always_inline]] inline Join DecideJoin(SewSegType lastType, UINT lastColor, CPoint exit, SewSegType type,
                                              UINT color, CPoint entry, CPoint leave) {
    Join join;
    const bool sameColor = lastColor == color;
    const bool lastStitches = lastType == SewSegStitch;
    if (lastStitches && type == SewSegFeed && sameColor && WithinSewnJoin(exit, leave)) {
        // A short feed after stitches is sewn as one stitch instead.
        join.sewLast = join.push = join.drop = true;
        join.type = SewSegStitch;
        join.to = leave;
        return join;
    }
    const bool bothStitches = lastStitches && type == SewSegStitch && sameColor;
    if (exit != entry) {
        const bool sewn = bothStitches && WithinSewnJoin(exit, entry);
        join.sewLast = sewn;
        join.push = true;
        join.type = sewn ? SewSegStitch : SewSegFeed;
        join.to = entry;
    } else {
        join.sewLast = bothStitches;
    }
    return join;
}

CPoints TwoPoints(CPoint a, CPoint b) {
    CPoints points;
    points.Add(a);
    points.Add(b);
    return points;
}

} // namespace

CSewRep::CSewRep(const CSewRep& other) : CSharedCount(other) {
    m_Segs.reserve(other.m_Segs.size());
    for (const auto& seg : other.m_Segs)
        m_Segs.push_back(std::make_unique<CSewSeg>(*seg));
}

CSewRep::~CSewRep() { CSewSeg::FreeAll(m_Segs.data(), m_Segs.size()); }

size_t CSew::Check(int i) const {
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    return size_t(i);
}

CSewSeg CSew::GetAt(int i) const { return *Segs()[Check(i)]; }

void CSew::SetAt(int i, const CSewSeg& seg) {
    const size_t at = Check(i);
    CopyOnWrite();
    Segs()[at] = std::make_unique<CSewSeg>(seg);
}

void CSew::InsertAt(int i, const CSewSeg& seg) {
    // Inserting at the size appends; no index may leave an empty slot.
    if (i < 0 || i > GetSize())
        AfxThrowInvalidArgException();
    CopyOnWrite();
    Segs().insert(Segs().begin() + i, std::make_unique<CSewSeg>(seg));
}

void CSew::RemoveAt(int i) {
    const size_t at = Check(i);
    CopyOnWrite();
    Segs().erase(Segs().begin() + std::ptrdiff_t(at));
}

void CSew::RemoveAll() {
    // A shared list lets go of the segments instead of copying them only to drop them.
    if (m_rep.IsShared()) {
        m_rep.Reset(std::make_unique<CSewRep>());
    } else {
        std::vector<std::unique_ptr<CSewSeg>>& segs = Segs();
        CSewSeg::FreeAll(segs.data(), segs.size());
        segs.clear();
    }
}

int CSew::Push(const CSewSeg& seg) {
    Segs().push_back(std::make_unique<CSewSeg>(seg));
    return GetSize() - 1;
}

int CSew::PushJoin(SewSegType type, UINT color, CPoint a, CPoint b, int cut) {
    const CPoint points[2] = {a, b};
    Segs().push_back(CSewSeg::MakeJoint(nullptr, type, color, points, 2, cut));
    return GetSize() - 1;
}

int CSew::Add(const CSewSeg& seg) {
    CopyOnWrite();
    if (!Segs().empty()) {
        const CPoint exit = Segs().back()->GetEndPoint(), entry = seg.GetStartPoint();
        if (exit != entry)
            PushJoin(SewSegFeed, seg.GetColor(), exit, entry, 1);
    }
    return Push(seg);
}

int CSew::Add(std::unique_ptr<CSewSeg> seg) {
    if (!seg)
        AfxThrowInvalidArgException();
    std::vector<std::unique_ptr<CSewSeg>>& segs = Segs();
    if (!segs.empty()) {
        const CPoint exit = segs.back()->GetEndPoint(), entry = seg->GetStartPoint();
        if (exit != entry)
            PushJoin(SewSegFeed, seg->GetColor(), exit, entry, 1);
    }
    segs.push_back(std::move(seg));
    return int(segs.size()) - 1;
}

int CSew::Add_FeedCheckSpecial(const CSewSeg& seg) {
    CopyOnWrite();
    if (!Segs().empty()) {
        const CSewSeg& last = *Segs().back();
        if (last.GetType() == SewSegStitch && seg.GetType() == SewSegStitch) {
            const CPoint exit = last.GetEndPoint(), entry = seg.GetStartPoint();
            if (exit != entry)
                PushJoin(SewSegFeed, seg.GetColor(), exit, entry, 1);
        }
    }
    return Push(seg);
}

int CSew::Add2(const CSewSeg& seg) {
    return Add2With(seg, [&] { return Push(seg); });
}

template <class Keep> int CSew::Add2With(const CSewSeg& seg, Keep keep) {
    // Segments of a list no other sees, without a call when it is one already.
    const std::vector<std::unique_ptr<CSewSeg>>& segs = Segs();
    if (segs.empty())
        return keep();
    CSewSeg& last = *segs.back();
    const CPoint exit = last.GetEndPoint();
    const Join join = DecideJoin(last.GetType(), last.GetColor(), exit, seg.GetType(), seg.GetColor(),
                                 seg.GetStartPoint(), seg.GetEndPoint());
    if (join.sewLast)
        last.SetCut(0);
    if (join.push) {
        const int at = PushJoin(join.type, seg.GetColor(), exit, join.to, 1);
        if (join.drop)
            return at;
    }
    return keep();
}

void CSew::Append(const CSewSeg& seg) {
    CopyOnWrite();
    if (!Segs().empty()) {
        CSewSeg& last = *Segs().back();
        const SewSegType type = seg.GetType();
        const CPoints& added = seg.GetRep()->m_Points;
        if ((type == SewSegStitch || type == SewSegFeed) && type == last.GetType() &&
            seg.GetColor() == last.GetColor() && added.GetSize() > 0 && last.GetRep()->m_Points.GetSize() > 0) {
            // Copy on write of the last segment leaves the argument's points as they are, even
            // when both share one representation.
            CPoints& points = last.WritablePoints();
            CPoint first, end;
            added.GetAt(0, &first);
            points.GetAt(points.GetSize() - 1, &end);
            const int skip = first == end ? 1 : 0, kept = points.GetSize();
            points.SetSize(kept + added.GetSize() - skip);
            for (int i = skip; i < added.GetSize(); ++i) {
                CPoint p;
                added.GetAt(i, &p);
                points.SetAt(kept + i - skip, p);
            }
            if (last.GetCut() != seg.GetCut())
                last.SetCut(seg.GetCut());
            return;
        }
    }
    Push(seg);
}

void CSew::Append(const CSew& other) {
    const CSew source(other); // the other list may be this one
    // Room for the segments and about as many joins, taken once: a list grown by doubling makes
    // the allocator gather its freed blocks at every large step.
    if (source.GetSize() > 0) {
        std::vector<std::unique_ptr<CSewSeg>>& segs = Segs();
        const size_t need = segs.size() + 2 * size_t(source.GetSize());
        if (need > segs.capacity())
            segs.reserve(std::max(need, 2 * segs.capacity()));
    }
    for (int i = 0; i < source.GetSize(); ++i)
        Add2(*source.Segs()[size_t(i)]);
}

void CSew::Append(CSew&& other) {
    // Segments no other list sees are taken over as they are instead of copied one by one.
    if (&other == this) {
        Append(static_cast<const CSew&>(other));
        return;
    }
    if (other.m_rep.IsShared()) {
        Append(static_cast<const CSew&>(other));
        other.RemoveAll();
        return;
    }
    std::vector<std::unique_ptr<CSewSeg>> taken = std::move(other.Segs());
    other.Segs().clear();
    if (!taken.empty()) {
        std::vector<std::unique_ptr<CSewSeg>>& segs = Segs();
        const size_t need = segs.size() + 2 * taken.size();
        if (need > segs.capacity())
            segs.reserve(std::max(need, 2 * segs.capacity()));
    }
    for (std::unique_ptr<CSewSeg>& seg : taken) {
        const CSewSeg& kept = *seg;
        Add2With(kept, [&] {
            Segs().push_back(std::move(seg));
            return GetSize() - 1;
        });
    }
}

void CSew::AppendWithDecision(const CSew& other, int bSewJoin) {
    const CSew source(other);
    if (source.GetSize() == 0)
        return;
    if (GetSize() > 0) {
        const CPoint exit = GetEndPoint(), entry = source.GetStartPoint();
        if (exit != entry) {
            const CSewSeg& first = *source.Segs().front();
            Append(CSewSeg(bSewJoin ? SewSegStitch : SewSegFeed, first.GetColor(), TwoPoints(exit, entry),
                           first.GetCut()));
        }
    }
    for (const auto& seg : source.Segs())
        Append(*seg);
}

long CSew::GetStitchCount() const {
    if (const long known = m_rep->m_nStitches.load(std::memory_order_relaxed); known >= 0)
        return known;
    long count = 0;
    for (const auto& seg : Segs()) {
        // An empty stitch segment has no needle move; it does not take one away.
        if (seg->GetType() == SewSegStitch && seg->GetRep()->m_Points.GetSize() > 0)
            count += seg->GetRep()->m_Points.GetSize() - 1;
    }
    if (!m_rep.IsDeferred())
        m_rep->m_nStitches.store(count, std::memory_order_relaxed);
    return count;
}

long CSew::GetShownStitchCount() const {
    if (const long known = m_rep->m_nShownStitches.load(std::memory_order_relaxed); known >= 0)
        return known;
    long count = 0;
    // Where the needle last went down, while it has not left that place since.
    bool down = false;
    DWORD at = 0;
    for (const auto& seg : Segs()) {
        const CPoints& points = seg->GetRep()->m_Points;
        const int size = points.GetSize();
        if (seg->GetType() != SewSegStitch) {
            down = false;
            continue;
        }
        if (size < 1)
            continue;
        // Equal points are equal packed words.
        const DWORD* packed = points.GetPacked();
        // A run that starts elsewhere got there without the needle.
        if (packed[0] != at)
            down = false;
        for (int i = 1; i < size; ++i) {
            if (!down || packed[i] != at)
                ++count;
            down = true;
            at = packed[i];
        }
    }
    // The one unwritten list that every deferred empty one reads is left alone.
    if (!m_rep.IsDeferred())
        m_rep->m_nShownStitches.store(count, std::memory_order_relaxed);
    return count;
}

bool CSew::HasStitchMoves() const {
    // The count found once is kept: a view asks of every part of a design at every paint.
    return GetStitchCount() > 0;
}

int CSew::GetColorCount() const {
    int blocks = 0;
    for (size_t i = 0; i < Segs().size(); ++i) {
        if (i == 0 || Segs()[i]->GetColor() != Segs()[i - 1]->GetColor())
            ++blocks;
    }
    return blocks;
}

UINT CSew::GetColor(int n, int* index) const {
    int block = -1;
    for (size_t i = 0; i < Segs().size(); ++i) {
        if (i == 0 || Segs()[i]->GetColor() != Segs()[i - 1]->GetColor())
            ++block;
        if (block == n) {
            *index = int(i);
            return Segs()[i]->GetColor();
        }
    }
    *index = GetSize();
    return Segs().empty() ? BasicColors::NotDefinedID : Segs().back()->GetColor();
}

void CSew::SetColor(UINT color, int first, int end) {
    for (int i = first; i < end; ++i) {
        CSewSeg seg = GetAt(i);
        if (seg.GetColor() != color) {
            seg.SetColor(color);
            SetAt(i, seg);
        }
    }
}

CPoint CSew::GetNthColorStartPoint(int n) const {
    int index = 0;
    GetColor(n, &index);
    return index < GetSize() ? Segs()[size_t(index)]->GetStartPoint() : CPoint(0, 0);
}

CPoint CSew::GetStartPoint() const {
    if (Segs().empty())
        AfxThrowInvalidArgException();
    return Segs().front()->GetStartPoint();
}

CPoint CSew::GetEndPoint() const {
    if (Segs().empty())
        AfxThrowInvalidArgException();
    return Segs().back()->GetEndPoint();
}

const std::vector<CSewSegSight>& CSew::Sights() const {
    const CSewRep& rep = *m_rep.Get();
    if (!rep.m_bSightsKnown.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(rep.m_SightsLock);
        if (!rep.m_bSightsKnown.load(std::memory_order_relaxed)) {
            rep.m_Sights.clear();
            rep.m_Sights.reserve(rep.m_Segs.size());
            for (const auto& seg : rep.m_Segs)
                rep.m_Sights.push_back(seg->SightOf());
            rep.m_bSightsKnown.store(true, std::memory_order_release);
        }
    }
    return rep.m_Sights;
}

void CSew::GetMinRect(CRect* rect, int bFeeds) const {
    const CSewRep& rep = *m_rep.Get();
    if (bFeeds && rep.m_bBoxKnown.load(std::memory_order_acquire)) {
        *rect = CRect(rep.m_Box[0].load(std::memory_order_relaxed), rep.m_Box[1].load(std::memory_order_relaxed),
                      rep.m_Box[2].load(std::memory_order_relaxed), rep.m_Box[3].load(std::memory_order_relaxed));
        return;
    }
    *rect = CRect(0, 0, 0, 0);
    bool first = true;
    for (const auto& seg : Segs()) {
        if (seg->GetType() == SewSegFeed && !bFeeds)
            continue;
        // Each point list keeps its bounds once known: a list drawn, read or measured before is
        // not walked again.
        LONG left = 0, top = 0, right = 0, bottom = 0;
        if (!seg->GetRep()->m_Points.GetBounds(&left, &top, &right, &bottom))
            continue;
        if (first) {
            *rect = CRect(left, top, right, bottom);
            first = false;
            continue;
        }
        rect->left = CEMath::min2(int(rect->left), int(left));
        rect->top = CEMath::min2(int(rect->top), int(top));
        rect->right = CEMath::max2(int(rect->right), int(right));
        rect->bottom = CEMath::max2(int(rect->bottom), int(bottom));
    }
    // The one unwritten list that every deferred empty one reads is left alone.
    if (bFeeds && !m_rep.IsDeferred()) {
        rep.m_Box[0].store(rect->left, std::memory_order_relaxed);
        rep.m_Box[1].store(rect->top, std::memory_order_relaxed);
        rep.m_Box[2].store(rect->right, std::memory_order_relaxed);
        rep.m_Box[3].store(rect->bottom, std::memory_order_relaxed);
        rep.m_bBoxKnown.store(true, std::memory_order_release);
    }
}

BOOL CSew::IsMinRectAtOrigin(int bFeeds) const {
    for (const auto& seg : Segs()) {
        if (seg->GetType() == SewSegFeed && !bFeeds)
            continue;
        const CPoints& points = seg->GetRep()->m_Points;
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            if (p.x != 0 || p.y != 0)
                return FALSE;
        }
    }
    return TRUE;
}

template <class Move> void CSew::MovePoints(Move move) {
    CopyOnWrite();
    for (auto& seg : Segs()) {
        CPoints& points = seg->WritablePoints();
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            points.SetAt(i, move(p));
        }
    }
}

void CSew::OffsetSewPoints(int dx, int dy) {
    MovePoints([=](CPoint p) { return CPoint(p.x + dx, p.y + dy); });
}

void CSew::RotateSewPoints(int angle, int cx, int cy) {
    CAffineTrans turn;
    turn.Translate(float(-cx), float(-cy));
    turn.Rotate(float(angle));
    turn.Translate(float(cx), float(cy));
    MovePoints([&](CPoint p) {
        int x = 0, y = 0;
        turn.TransformRoundCut(p.x, p.y, &x, &y);
        return CPoint(x, y);
    });
}

CRect CSew::DesignBox(const CRect& frame) const {
    if (GetStitchCount() == 0) {
        const int cx = (frame.left + frame.right) / 2, cy = (frame.top + frame.bottom) / 2;
        return CRect(cx - 50, cy - 50, cx + 50, cy + 50);
    }
    CRect box;
    GetMinRect(&box, 1);
    return box;
}

// The box is measured with a union that counts flat boxes too: a design that is one straight
// line outside the hoop must not pass for one inside it.
int CSew::ComputeMaskRect(const CRect& hoop, int bDesignBox, CRect* out) const {
    CRect box = DesignBox(hoop);
    if (bDesignBox) {
        if (box.Width() < 1)
            box.right = box.left + 10;
        if (box.Height() < 1)
            box.bottom = box.top + 10;
        *out = box;
    } else {
        *out = hoop;
    }
    return CEMath::UnionRectComplete(box, hoop) == hoop;
}

int CSew::ComputeMaskRectForCustomDesignPage(const CRect& page, CRect* out) const {
    *out = page;
    return CEMath::UnionRectComplete(DesignBox(page), page) == page;
}

int CSew::Contains(CPoint point) const {
    for (const auto& seg : Segs()) {
        if (seg->Contains(point))
            return 1;
    }
    return 0;
}

void CSew::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Copy on write comes first: dividing in a representation shared with other lists would
        // change what they hold.
        CopyOnWrite();
        // A remainder still too long is divided again when the walk reaches it.
        for (size_t i = 0; i < Segs().size(); ++i) {
            if (auto rest = Segs()[i]->Divide())
                Segs().insert(Segs().begin() + std::ptrdiff_t(i + 1), std::move(rest));
        }
    }
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // A segment this archive has written already (the list stored twice) goes as a
        // reference, which loading turns into a segment of this list sharing its data.
        ar.WriteCount(DWORD_PTR(Segs().size()));
        for (const auto& seg : Segs())
            ar.WriteObject(seg.get());
        return;
    }
    CopyOnWrite();
    Segs().clear();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i)
        Segs().push_back(StoreForms::ReadElement<CSewSeg>(ar));
}

bool CSewAppender::JoinBefore(SewSegType type, UINT color, CPoint entry, CPoint exit) {
    if (m_Segs.empty())
        return true;
    const auto pushJoin = [&](SewSegType joinType, CPoint to) {
        const CPoint points[2] = {m_Last.exit, to};
        m_Segs.push_back(CSewSeg::MakeJoint(nullptr, joinType, color, points, 2, 1));
        m_Last = {joinType, color, to};
        m_nStitches += joinType == SewSegStitch ? 1 : 0;
    };
    // Each decided against the last segment kept, as Append decides it: the feed that Add puts
    // before a segment that starts elsewhere, then the segment. A join that takes a segment's
    // place ends where that segment does, so the exit point Add compares with is the same.
    if (m_Last.exit != entry) {
        const Join join = DecideJoin(m_Last.type, m_Last.color, m_Last.exit, SewSegFeed, color, m_Last.exit, entry);
        if (join.sewLast)
            m_Segs.back()->SetCut(0);
        if (join.push)
            pushJoin(join.type, join.to);
        if (!join.drop) {
            // The feed itself, kept.
            pushJoin(SewSegFeed, entry);
        }
    }
    const Join join = DecideJoin(m_Last.type, m_Last.color, m_Last.exit, type, color, entry, exit);
    if (join.sewLast)
        m_Segs.back()->SetCut(0);
    if (join.push)
        pushJoin(join.type, join.to);
    return !join.drop;
}

void CSewAppender::Add(std::unique_ptr<CSewSeg> seg, CPoint entry, CPoint exit) {
    if (!seg)
        AfxThrowInvalidArgException();
    const SewSegType type = seg->GetType();
    const UINT color = seg->GetColor();
    if (!JoinBefore(type, color, entry, exit))
        return;
    // Counted as GetStitchCount counts, while the segment is at hand.
    const int size = seg->GetRep()->m_Points.GetSize();
    m_nStitches += type == SewSegStitch && size > 0 ? long(size - 1) : 0L;
    m_Segs.push_back(std::move(seg));
    m_Last = {type, color, exit};
}

std::unique_ptr<CSewSeg>* CSewAppender::TakeSpare(SewSegType type, UINT color, int count, DWORD*& words) {
    while (m_nSpare < m_Spare.size()) {
        std::unique_ptr<CSewSeg>& next = m_Spare[m_nSpare];
        if (next && (words = next->Remake(type, color, count)) != nullptr)
            return &next;
        CSewSeg::FreeAll(&next, 1);
        ++m_nSpare;
    }
    return nullptr;
}

DWORD* CSewAppender::AddNew(CJointRoom* room, SewSegType type, UINT color, int count, CPoint entry, CPoint exit) {
    // Made before the joins, as a segment handed to Add is: a kept one made anew in place when it
    // can be, as for the points given (AddNew below).
    DWORD* words = nullptr;
    if (std::unique_ptr<CSewSeg>* spare = count >= 0 ? TakeSpare(type, color, count, words) : nullptr) {
        // Left out, it stays kept for the next while its words are written.
        if (!JoinBefore(type, color, entry, exit))
            return words;
        m_Segs.push_back(std::move(*spare));
        ++m_nSpare;
    } else {
        std::unique_ptr<CSewSeg> seg = CSewSeg::MakeJoint(room, type, color, count, 1, &words);
        if (!JoinBefore(type, color, entry, exit)) {
            // Left out: kept until the next one is, while its words are written.
            m_pDropped = std::move(seg);
            return words;
        }
        m_Segs.push_back(std::move(seg));
    }
    m_nStitches += type == SewSegStitch && count > 0 ? long(count - 1) : 0L;
    m_Last = {type, color, exit};
    return words;
}

CSewAppender::~CSewAppender() {
    if (m_nSpare < m_Spare.size())
        CSewSeg::FreeAll(m_Spare.data() + m_nSpare, m_Spare.size() - m_nSpare);
}

void CSewAppender::ReuseSegmentsOf(CSew& list) {
    if (list.m_rep.IsDeferred() || list.m_rep.IsShared())
        return;
    std::vector<std::unique_ptr<CSewSeg>>& segs = list.Segs();
    if (m_nSpare < m_Spare.size())
        CSewSeg::FreeAll(m_Spare.data() + m_nSpare, m_Spare.size() - m_nSpare);
    m_Spare.clear();
    m_Spare.swap(segs);
    m_nSpare = 0;
}

void CSewAppender::AddNew(CJointRoom* room, SewSegType type, UINT color, const CPoint* points, int count) {
    if (count < 1 || !points)
        AfxThrowInvalidArgException();
    // Made and filled before the joins, as a segment handed to Add is: a kept one made anew in
    // place when it can be (passed over for good when it cannot), or one made in the room.
    DWORD* words = nullptr;
    std::unique_ptr<CSewSeg>* spare = TakeSpare(type, color, count, words);
    std::unique_ptr<CSewSeg> seg;
    if (!spare)
        seg.reset(CSewSeg::NewJoint(room, type, color, count, 1, &words));
    for (int k = 0; k < count; ++k)
        words[k] = CPoints::Pack(points[k].x, points[k].y);
    const auto held = [](const CPoint& p) { return CPoint(SHORT(p.x), SHORT(p.y)); };
    const CPoint exit = held(points[count - 1]);
    // A segment left out is let go of; a kept one stays kept for the next.
    if (!JoinBefore(type, color, held(points[0]), exit))
        return;
    if (spare) {
        m_Segs.push_back(std::move(*spare));
        ++m_nSpare;
    } else {
        m_Segs.push_back(std::move(seg));
    }
    m_nStitches += type == SewSegStitch ? long(count - 1) : 0L;
    m_Last = {type, color, exit};
}

void CSewAppender::MoveInto(CSew& list) {
    std::vector<std::unique_ptr<CSewSeg>>& segs = list.Segs();
    if (segs.empty()) {
        segs.swap(m_Segs);
        // The list is these segments: their count is known without a walk over them.
        list.m_rep->m_nStitches.store(m_nStitches, std::memory_order_relaxed);
    } else {
        segs.insert(segs.end(), std::make_move_iterator(m_Segs.begin()), std::make_move_iterator(m_Segs.end()));
    }
    m_Segs.clear();
    m_nStitches = 0;
}
