// CSew: the stitch data of one design part, its segments in sewing order. Like its segments it
// is a handle onto a representation shared between copies and copied on the first change; the
// copy copies segment handles, never points.
#pragma once

#include "stitch/model/SewSeg.h"

#include "platform/core/collections/CopyOnWrite.h"
#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CSewRep : public CSharedCount {
public:
    CSewRep() = default;
    // New segment objects, each sharing the stored one's representation: points are not copied.
    CSewRep(const CSewRep& other);
    CSewRep& operator=(const CSewRep&) = delete;
    // The segments let go of a run of one block at a time (CSewSeg::FreeAll).
    ~CSewRep();

    std::vector<std::unique_ptr<CSewSeg>> m_Segs; // owned; each may share its own representation
    // GetShownStitchCount's answer once counted, -1 until then and again after every change: the
    // status bar asks for it at every paint of a design that has not changed. Atomic, since lists
    // shared between threads are read from several at once.
    mutable std::atomic<long> m_nShownStitches{-1};
    // GetStitchCount's answer the same way, given by the appender that made the list or counted
    // at the first ask.
    mutable std::atomic<long> m_nStitches{-1};
    // GetMinRect's box of every point the same way, once measured (the status bar measures the
    // design at every paint): its left, top, right and bottom, read once m_bBoxKnown is set.
    mutable std::atomic<LONG> m_Box[4]{};
    mutable std::atomic<bool> m_bBoxKnown{false};
    // Each segment's CSewSegSight in order, for a drawing that passes over the segments out of
    // sight (a view zoomed in, at every paint): made at the first drawing that asks, under the
    // lock (lists shared between threads are drawn from several), and let go of at every change
    // as the counts are.
    mutable std::mutex m_SightsLock;
    mutable std::vector<CSewSegSight> m_Sights;
    mutable std::atomic<bool> m_bSightsKnown{false};
};

class CSew : public CObject {
    DECLARE_SERIAL(CSew)
public:
    CSew() = default;
    CSew(const CSew& other) = default;
    CSew& operator=(const CSew& other) = default;
    ~CSew() override = default;

    // Whether the other list is a copy of this one (or this one) that neither has changed since:
    // the two share one representation, and so hold the same segments. A holder of a copy sees
    // every later change of the original as a representation of its own.
    bool SharesSegments(const CSew& other) const { return m_rep.Get() == other.m_rep.Get(); }

    // Element operations; an index outside the list raises the invalid-argument exception.
    int GetSize() const { return int(m_rep->m_Segs.size()); }
    // A handle sharing the stored segment's representation.
    CSewSeg GetAt(int i) const;
    void SetAt(int i, const CSewSeg& seg);
    void InsertAt(int i, const CSewSeg& seg);
    void RemoveAt(int i);
    void RemoveAll();

    // Appends after a feed from the list's exit point when the segment starts elsewhere; the
    // index of the appended segment.
    int Add(const CSewSeg& seg);
    // The same, keeping the segment itself (a null one raises the invalid-argument exception).
    int Add(std::unique_ptr<CSewSeg> seg);
    // Appends with joins: a short feed after stitches becomes a stitch, a gap of at most 10 units
    // between stitches of one colour is sewn, other gaps get a feed. The index of the last
    // segment added.
    int Add2(const CSewSeg& seg);
    // As Add, but joins only two stitch segments.
    int Add_FeedCheckSpecial(const CSewSeg& seg);
    // Appends, continuing the last segment when both are stitches (or both feeds) of one colour.
    void Append(const CSewSeg& seg);
    // Add2 of every segment of the other list.
    void Append(const CSew& other);
    // The same, leaving the other list empty (unless it is this one): its segments are taken
    // over when no other list shares them.
    void Append(CSew&& other);
    // Joins the other list's start to this list's end (sewn when bSewJoin, else a feed), then
    // appends its segments with the continuing Append.
    void AppendWithDecision(const CSew& other, int bSewJoin);

    // Needle moves of the stitch segments: their points less one each.
    long GetStitchCount() const;
    // The stitches a design is shown with in every program (lists, properties, catalogues, the
    // search and the editor's status bar): a needle point where the needle last went down, with no
    // move between (a record of no length, as files from other programs put after colour changes
    // and before them), moves nothing and is no stitch. The first point after a move is a stitch,
    // also where the move ended: the readers make a file's first stitch after a jump a move and a
    // point there. The machines' limits count with GetStitchCount.
    long GetShownStitchCount() const;
    // Whether GetStitchCount is above 0 (the count is found and kept).
    bool HasStitchMoves() const;
    // Colour blocks: maximal runs of consecutive segments of one colour id, feeds included.
    int GetColorCount() const;
    // The colour of block n and, in *index, its first segment. With no block n: the last
    // segment's colour and the segment count (103 and 0 for an empty list).
    UINT GetColor(int n, int* index) const;
    // Gives the colour to the segments first to end - 1 that differ.
    void SetColor(UINT color, int first, int end);
    // The entry point of block n's first segment; (0, 0) when there is no block n.
    CPoint GetNthColorStartPoint(int n) const;
    // Entry of the first segment and exit of the last; an empty list raises the
    // invalid-argument exception.
    CPoint GetStartPoint() const;
    CPoint GetEndPoint() const;
    // Least and greatest coordinates (right and bottom inclusive) of every point, feeds only
    // when bFeeds; (0, 0, 0, 0) without points.
    void GetMinRect(CRect* rect, int bFeeds) const;
    // Whether GetMinRect gives (0, 0, 0, 0): every point (feeds only when bFeeds) at the origin,
    // or none; found without measuring the whole list.
    BOOL IsMinRectAtOrigin(int bFeeds) const;

    void OffsetSewPoints(int dx, int dy);
    // About (cx, cy), a positive angle turning +x toward +y; truncated to whole units.
    void RotateSewPoints(int angle, int cx, int cy);

    // Design-box tests: 1 when the stitches' box (a 100-unit square about the rectangle's centre
    // when there are no stitches) lies inside the hoop or page. With bDesignBox the box, widened
    // to 10 units when it is flat, goes to *out; otherwise the hoop does.
    int ComputeMaskRect(const CRect& hoop, int bDesignBox, CRect* out) const;
    int ComputeMaskRectForCustomDesignPage(const CRect& page, CRect* out) const;
    // 1 when ComputeMaskRect holds and every needle point (feeds too) lies inside the octagon
    // of the tubular hoop's eight corners.
    int ComputeMaskRectForTubular(const CRect& hoop, int bDesignBox, const CPoint* corners, CRect* out) const;
    // The octagon test alone, leaving out the list's very first point.
    int ComputeMaskRectForTubular(const CPoint* corners) const;

    // 1 when any segment contains the point.
    int Contains(CPoint point) const;

    // Every segment drawn plainly, or with bRealistic in the shaded thread look (on a printer
    // in the printer's resolution and high quality).
    void Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int bRealistic, float width,
              int contrast, int brightness, int bPrinting, int cutworkMode) const;
    // The same from a needle position: a feed from (x, y) to the first segment comes first.
    void Draw(CDC* dc, int x, int y, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData,
              int bRealistic) const;

    // Clean-ups after importing other machines' files.
    void AddSpecTransaction();
    void AddTFDSpecTransaction();
    void AddHusSpecTransaction();
    void AddPhcSpecTransaction();
    void AddTFDSpecTransaction4();
    // Groups consecutive cutwork segments by needle (96 to 99), mending the joins with feeds.
    void SortCutworkSewSeg();

    // Storing first divides segments too long for the archive form, in this list's own copy:
    // lists sharing its representation keep theirs, and each list writes its own segments.
    void Serialize(CArchive& ar) override;

private:
    void CopyOnWrite() {
        CSewRep* rep = m_rep.Write();
        rep->m_nShownStitches.store(-1, std::memory_order_relaxed);
        rep->m_nStitches.store(-1, std::memory_order_relaxed);
        rep->m_bBoxKnown.store(false, std::memory_order_relaxed);
        rep->m_bSightsKnown.store(false, std::memory_order_relaxed);
    }
    // The segments to change, after copy on write. Always inline: every segment added asks.
    // Every change goes through here, so the counts kept with the segments are let go here.
    [[gnu::always_inline]] std::vector<std::unique_ptr<CSewSeg>>& Segs() {
        // A list no other shares, as a list being built is, is its own to change: no call.
        CSewRep* rep = !m_rep.IsDeferred() && !m_rep.IsShared() ? const_cast<CSewRep*>(m_rep.Get()) : m_rep.Write();
        rep->m_nShownStitches.store(-1, std::memory_order_relaxed);
        rep->m_nStitches.store(-1, std::memory_order_relaxed);
        rep->m_bBoxKnown.store(false, std::memory_order_relaxed);
        rep->m_bSightsKnown.store(false, std::memory_order_relaxed);
        return rep->m_Segs;
    }
    const std::vector<std::unique_ptr<CSewSeg>>& Segs() const { return m_rep->m_Segs; }
    // The segments' sights (CSewRep::m_Sights), made when not known; not for an empty list.
    const std::vector<CSewSegSight>& Sights() const;
    size_t Check(int i) const;
    // The box the design-box tests measure.
    CRect DesignBox(const CRect& frame) const;
    // Appends a heap copy; its index.
    int Push(const CSewSeg& seg);
    // Appends a two-point segment from a to b; its index.
    int PushJoin(SewSegType type, UINT color, CPoint a, CPoint b, int cut);
    // Add2's joins before seg, then keep() appends it (or seg is dropped for a sewn join); the
    // index of the last segment added.
    template <class Keep> int Add2With(const CSewSeg& seg, Keep keep);
    // Every point of every segment through move.
    template <class Move> void MovePoints(Move move);

    int InsideOctagon(const CPoint* corners, bool skipFirst) const;

    // Clean-up steps.
    void AddSpecTransaction1();
    void AddSpecTransaction2();
    void AddSpecTransaction5();
    void AddTFDSpecTransaction3();
    void AddTFDSpecTransaction5();
    void AddSpecTransaction6();
    static int IsZeroStitch(const CSewSeg& seg);
    // Splits the first needle move of each stitch segment at the ascending indexes off into a
    // feed before it, in one pass over the list.
    void SplitFirstStitches(const std::vector<size_t>& at);
    // Reorders the cutwork run [first, *end); *end grows by the feeds inserted.
    void SortCutworkSewSegCore(int first, int* end);

    CCopyOnWrite<CSewRep> m_rep; // shared with the copies

    friend class CSewAppender;
};

// A list made segment by segment as adding each segment to a list of its own (CSew::Add) and
// then appending that list to an empty one (CSew::Append) makes it, in one pass: a generator's
// thousands of segments, each one's joins decided from the points its maker gives, without a
// second walk over them. The segments are handed over at the end.
class CSewAppender {
public:
    CSewAppender() = default;
    CSewAppender(const CSewAppender&) = delete;
    CSewAppender& operator=(const CSewAppender&) = delete;
    // The segments kept for use again that were not used are let go of.
    ~CSewAppender();

    void Reserve(size_t segments) { m_Segs.reserve(segments); }
    // The segments of a list being let go of (the earlier stitches of what is made again), kept
    // to be used again in turn for new segments of points (AddNew): one that nothing else holds,
    // neither its representation nor its point list, is made the new segment in place, in the
    // memory it has, instead of being given back while a new one is taken. The list is left
    // empty; a list shared with copies is left as it is.
    void ReuseSegmentsOf(CSew& list);
    // The segment (a stitch or a feed), whose first point is entry and last point exit.
    void Add(std::unique_ptr<CSewSeg> seg, CPoint entry, CPoint exit);
    // The same for a new segment of count points made in the room (CSewSeg::MakeJoint, cut flag
    // 1), or a kept one made anew in place (ReuseSegmentsOf), after the joins before it: the words
    // the caller writes next, every one of them.
    DWORD* AddNew(CJointRoom* room, SewSegType type, UINT color, int count, CPoint entry, CPoint exit);
    // The same for a new segment of the count points given (at least one), packed as a point
    // list holds them (16 bits a coordinate), which are also its entry and exit: made, filled and
    // joined in one call, as a generator's thousands of short segments are.
    void AddNew(CJointRoom* room, SewSegType type, UINT color, const CPoint* points, int count);
    // The segments made so far to the end of the list as they are (the list is the one made
    // when it was empty); this appender starts empty again.
    void MoveInto(CSew& list);

private:
    // The joins before a segment of the type and colour from entry to exit; false when the
    // segment is to be left out. Inline where the segments are added (in Sew.cpp): every segment
    // of a generation passes here.
    [[gnu::always_inline]] inline bool JoinBefore(SewSegType type, UINT color, CPoint entry, CPoint exit);
    // The next kept segment made anew in place as a new one of count points (its words then in
    // words), those that cannot be passed over for good; null when none is left.
    [[gnu::always_inline]] inline std::unique_ptr<CSewSeg>* TakeSpare(SewSegType type, UINT color, int count,
                                                                      DWORD*& words);

    struct Last {
        SewSegType type = SewSegStitch;
        UINT color = 0;
        CPoint exit;
    };
    std::vector<std::unique_ptr<CSewSeg>> m_Segs;
    Last m_Last;
    long m_nStitches = 0; // the segments' GetStitchCount
    std::unique_ptr<CSewSeg> m_pDropped; // the last new segment left out
    std::vector<std::unique_ptr<CSewSeg>> m_Spare; // ReuseSegmentsOf's, from m_nSpare on
    size_t m_nSpare = 0;
};
