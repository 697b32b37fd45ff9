// CSewFig: a sewing figure, the typed outline pieces in sewing order that the stitch expander
// turns into stitches. The figure owns its segments; copies are deep.
#pragma once

#include "stitch/model/SewFigSeg.h"

#include "platform/core/base/Object.h"

#include <memory>
#include <vector>

class CSewFig : public CObject {
    DECLARE_SERIAL(CSewFig)
public:
    CSewFig() = default;
    CSewFig(const CSewFig& other);
    CSewFig& operator=(const CSewFig& other);
    ~CSewFig() override = default;

    // An index outside the figure raises the invalid-argument exception (InsertAt also takes
    // the size, to append).
    int GetSize() const { return int(m_Segs.size()); }
    CSewFigSeg& GetAt(int i);
    const CSewFigSeg& GetAt(int i) const;
    // Appends a copy; its index.
    int Add(const CSewFigSeg& seg);
    // Appends the segment's contents, without copying its sides.
    int Add(CSewFigSeg&& seg);
    // Appends the segment itself (a null one raises the invalid-argument exception); its index.
    int Add(std::unique_ptr<CSewFigSeg> seg);
    // Appends the other figure's segments themselves, leaving it empty.
    void TakeAll(CSewFig& other);
    // Appends a new segment, made in room the figure keeps for them (see CSewFigSeg::MakeIn); its
    // index.
    int AddNew(SewFigSegType type, CAnchorPoints&& side1, UINT color);
    // The same for a feed or run along count plain positions (anchors without handles).
    int AddNew(SewFigSegType type, const CPoint* points, int count, UINT color);
    void InsertAt(int i, const CSewFigSeg& seg);
    void RemoveAt(int i);
    void RemoveAll() { m_Segs.clear(); }

    // Copies of the other figure's segments, after a join from this figure's end to its start
    // when they differ: a run when bRunJoin, else a feed.
    void Append(const CSewFig& other, int bRunJoin);

    // Entry of the first segment and exit of the last; an empty figure raises the
    // invalid-argument exception.
    CPoint GetStartPoint() const;
    CPoint GetEndPoint() const;

    // Every segment in order, as CSewFigSeg draws it.
    void Draw(CDC* dc, int bFill, int bGrey, CColData* colData, int bOutline) const;
    void DrawSimple(CDC* dc, CColData* colData) const;
    // The clip region becomes the figure's blocks.
    void SetClipRegion(CDC* dc) const;

    // A count, then one object record per segment.
    void Serialize(CArchive& ar) override;

private:
    size_t Check(int i) const;

    std::vector<std::unique_ptr<CSewFigSeg>> m_Segs;
    std::unique_ptr<CJointRoom> m_pRoom; // for AddNew; never copied
};
