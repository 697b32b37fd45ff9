// CSewSeg: one run of needle points of one kind and one thread colour: stitches, a feed, or a
// piece of satin column whose points alternate between its two edges. A small handle onto a
// representation shared between copies until one of them changes.
#pragma once

#include "geometry/Points.h"
#include "geometry/internal/JointBlock.h"

#include "platform/core/collections/CopyOnWrite.h"
#include "platform/core/base/Object.h"
#include "platform/core/base/Point.h"

#include <memory>
#include <new>

class CArchive;
class CColData;
class CDC;
class CEmbThreadColArray;
class CLLine;
class CRect;
namespace DrawTools {
struct CClipSight;
}
namespace Gdiplus {
class Graphics;
}

// The kind of a segment. In the satin kinds the points come in pairs (edge 1 at even indexes,
// edge 2 at odd ones); the name gives the entry edge and the exit edge. Only stitches count as
// stitches.
enum SewSegType : int {
    SewSegStitch = 0,
    SewSegFeed = 1,
    SewSegSatin11 = 2,
    SewSegSatin12 = 3,
    SewSegSatin21 = 4,
    SewSegSatin22 = 5
};

// How a segment's colour is archived outside memory files; every value but 1, 2 and 4 selects
// the thread-list form.
enum SewSegFormatVersion : int {
    SewSegVersionBasic = 1,      // machine basic colour numbers
    SewSegVersionBasicTwice = 2, // basic colour numbers, read back through the basic colours
    SewSegVersionThreadList = 3, // index into the design's thread list
    SewSegVersionColorID = 4     // the colour id itself
};

// The shared state of segments.
class CSewSegRep : public CSharedCount {
public:
    CSewSegRep() = default;
    // Shares the points' representation.
    CSewSegRep(SewSegType type, UINT color, int cut, const CPoints& points)
        : m_Type(type), m_nColor(color), m_bCut(cut), m_Points(points) {}
    // Holds the points' representation given (one made in the same block, say).
    CSewSegRep(SewSegType type, UINT color, int cut, std::unique_ptr<CPointsRep> points)
        : m_Type(type), m_nColor(color), m_bCut(cut), m_Points(std::move(points)) {}

    // May be made in one block with its segment (see CSewSeg::MakeJoint).
    void operator delete(CSewSegRep* rep, std::destroying_delete_t) noexcept {
        CJointBlockLink::Free(rep, rep->m_Joint);
    }

    // CSewSeg::FreeAll gives back a representation whose point list it took out without this
    // destructor: a member added here with something to let go of is to be let go of there too.
    SewSegType m_Type = SewSegStitch;
    UINT m_nColor = 20;
    int m_bCut = 1; // read by the machine-format writers
    CPoints m_Points;
    CJointBlockLink m_Joint;
};

// What a drawing of the lines needs of a segment to pass over it when it leaves no pixel, kept by
// its list for every segment in a row (CSew::Draw): a zoomed view then reads a few bytes a
// segment out of sight, not the segment, its representation and its points.
struct CSewSegSight {
    LONG left = 0, top = 0, right = 0, bottom = 0; // the needle points' box
    POINT last{0, 0};                               // the last needle point
    SewSegType type = SewSegStitch;
    UINT color = 0;
    int count = 0; // needle points
};

class CSewSeg : public CObject {
    DECLARE_SERIAL(CSewSeg)
public:
    // The longest segment the archive form takes; longer ones are divided first.
    static constexpr int MaxStoredPoints = 65000;

    CSewSeg();
    CSewSeg(SewSegType type, UINT color, const CPoints& points, int cut);
    CSewSeg(const CSewSeg& other) = default;
    CSewSeg& operator=(const CSewSeg& other) = default;
    ~CSewSeg() override = default;

    // A new segment of count points made together with its representation and point list, in
    // the room given (its own heap block when null), as generators make them by the thousand;
    // *words receives the list's packed words (CPoints::Pack), every one of which the caller
    // writes before the segment is read.
    static std::unique_ptr<CSewSeg> MakeJoint(CJointRoom* room, SewSegType type, UINT color, int count, int cut,
                                              DWORD** words);
    // The same with the points given.
    static std::unique_ptr<CSewSeg> MakeJoint(CJointRoom* room, SewSegType type, UINT color,
                                              const CPoint* points, int count, int cut);
    // A segment made by MakeJoint goes back to its block.
    void operator delete(CSewSeg* seg, std::destroying_delete_t) noexcept { FreeJoint(seg); }
    // Lets go of the segments (null ones passed over) and leaves them null: those made one after
    // another in one block give it back in one step for the run of them, not one step each.
    static void FreeAll(std::unique_ptr<CSewSeg>* segs, size_t count) noexcept;

    SewSegType GetType() const { return m_rep->m_Type; }
    UINT GetColor() const { return m_rep->m_nColor; }
    int GetCut() const { return m_rep->m_bCut; }
    // A copy that shares the point storage until it is written.
    CPoints GetPoints() const { return m_rep->m_Points; }
    // For readers that walk many segments without copying.
    const CSewSegRep* GetRep() const { return m_rep.Get(); }

    void SetType(SewSegType type);
    void SetColor(UINT color);
    void SetCut(int cut);
    void SetPoints(const CPoints& points);

    // Entry and exit needle points by kind; a missing point raises the invalid-argument exception.
    // Always inline: a list being built asks them of every segment it takes.
    [[gnu::always_inline]] CPoint GetStartPoint() const {
        const SewSegType type = GetType();
        return PointAt(m_rep->m_Points, type == SewSegSatin21 || type == SewSegSatin22 ? 1 : 0);
    }
    [[gnu::always_inline]] CPoint GetEndPoint() const {
        const CPoints& points = m_rep->m_Points;
        const SewSegType type = GetType();
        return PointAt(points, points.GetSize() - (type == SewSegSatin11 || type == SewSegSatin21 ? 2 : 1));
    }

    // Cuts the segment after its first MaxStoredPoints points. The rest, starting again at the
    // last kept point (stitches, feeds) or pair (satin), is returned; null when nothing was cut.
    std::unique_ptr<CSewSeg> Divide();

    // 1 when the point lies within one unit of a needle line, or inside a satin column.
    int Contains(CPoint point) const;

    // Drawing in design units through the context's mapping. Stitches are lines (with a square
    // mark at every needle point when bShowPoints, skipping needle lines outside the clip box);
    // cutwork needles draw cut lines (cutworkMode 0) or blade marks (1, any other value turned);
    // feeds are dash-dotted when bShowFeeds and never for cutwork; satin columns are filled.
    void Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int cutworkMode) const;
    // The same with the context's clip box and extents read before, once for a whole list.
    void Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int cutworkMode,
              const DrawTools::CClipSight& sight) const;
    // The same with the segment's sight given, as its list keeps it.
    void Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int cutworkMode,
              const DrawTools::CClipSight& sight, const CSewSegSight& seen) const;
    // A stitch segment's needle lines without marks, as Draw draws them, in two steps for a list
    // that keeps a pen of each colour selected from segment to segment: whether any of them can
    // leave a pixel (else Draw only moves the pen to the last point), and the lines themselves
    // with the pen the context has selected.
    bool LinesReachSight(const DrawTools::CClipSight& sight, const CSewSegSight& seen) const;
    void DrawLinesWithSelectedPen(CDC* dc, const DrawTools::CClipSight& sight) const;
    // What Draw needs to pass over the segment.
    CSewSegSight SightOf() const;
    // Whether Draw with these options leaves no pixel of a segment so summed up, and does no
    // more than move the pen to its last point (*movesPen) or nothing: then it need not be asked.
    static bool PassedOver(const CSewSegSight& seg, int bShowFeeds, int bShowPoints,
                           const DrawTools::CClipSight& sight, bool* movesPen);
    // The shaded thread look of stitches (nothing else is drawn): each needle line in a pen of
    // the thread width filled from the dark to the light shade. On the screen, threads that leave
    // no pixel in the clip box, or in the logical box sight when one is given, are passed over.
    void DrawReal(Gdiplus::Graphics* graphics, CDC* dc, int bShowFeeds, int bShowPoints, int bGrey,
                  CColData* colData, float width, int contrast, int brightness, int cutworkMode,
                  const CRect* sight = nullptr) const;
    // Adds a satin column's quadrilaterals to the context's clip region.
    void SetClipRegion(CDC* dc) const;

    // Type, colour (in the form the archive's m_Version selects) and points; the cut flag is not
    // stored.
    void Serialize(CArchive& ar) override;

    // How segments are archived. Every archive carries its own, with these defaults until the
    // host sets it (before segments go in or come out), and it ends with the archive.
    struct SerialForm {
        SewSegFormatVersion m_Version = SewSegVersionThreadList;
        CColData* m_pColData = nullptr;                     // for the basic colour forms
        CEmbThreadColArray* m_pEmbThreadColArray = nullptr; // for the thread-list form
    };
    static SerialForm& Serial(CArchive& ar);

private:
    friend class CSew;
    friend class CSewAppender;

    explicit CSewSeg(std::unique_ptr<CSewSegRep> rep) : m_rep(std::move(rep)) {}
    // The segment made anew in place as a MakeJoint segment of the type, colour and count points
    // (cut flag 1) when nothing else holds its representation or its point list: the words for
    // the caller to write, every one of them; null, the segment as it was, otherwise.
    DWORD* Remake(SewSegType type, UINT color, int count);
    // MakeJoint's segment, inline where lists are built (internal/SewSegJoint.h).
    [[gnu::always_inline]] static inline CSewSeg* NewJoint(CJointRoom* room, SewSegType type, UINT color, int count,
                                                           int cut, DWORD** words);

    // Point i read from the packed words: the list's own reader is made out of line in some
    // libraries, and a call through the symbol table for every segment added costs more than the
    // read.
    [[gnu::always_inline]] static CPoint PointAt(const CPoints& points, int i) {
        if (unsigned(i) >= unsigned(points.GetSize()))
            BadPointIndex();
        LONG x = 0, y = 0;
        CPoints::Unpack(points.GetPacked()[i], &x, &y);
        return CPoint(x, y);
    }
    [[noreturn]] static void BadPointIndex();
    // Destroys the segment and gives back its memory.
    static void FreeJoint(CSewSeg* seg) noexcept;
    // Destroys the segment, and the parts made with it that nothing else holds, in place: the
    // number of them whose release of the segment's block is left to the caller (0 for a
    // segment with a heap block of its own, which is given back here).
    // noArchives: no archive is open on this thread.
    static int DestroyInBlock(CSewSeg* seg, bool noArchives) noexcept;
    // Whether a needle line reaches into the clip box; a horizontal or vertical one on its edge
    // counts.
    static int IsInClipRegion(const CRect& clip, const CLLine& line);

    // The points to change in place, after copy on write.
    CPoints& WritablePoints() { return m_rep.Write()->m_Points; }

    // As in the representation, FreeAll gives back a segment whose representation it took out
    // without this destructor.
    CCopyOnWrite<CSewSegRep> m_rep; // shared with the copies
    CJointBlockLink m_Joint;
};
