/*
 * Builds sewable line objects from outline records and files every change in the caller's undo
 * step. Attributes are made in layers: a fixed table, then the document's default patterns, then
 * the values for a region, hole or centre line. Each object gets its attributes before it enters
 * the document. For a region, polygon 0 is the sewn outline, and the remaining polygons become
 * objects of their own that one last command joins to it as holes. Both Add functions do nothing
 * without a document.
 */
#include "editor/ui/image/autopunch/AutoPunchObjects.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/HoleCmds.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/print/AutoDirectionAngle.h"

#include <memory>

namespace AutoPunch {

namespace {

// These are the only values taken over from the document's defaults; whatever else those defaults
// hold is ignored in favour of the fixed table.
constexpr PathAttr kPatterns[] = {PathAttr::LineMotifPat, PathAttr::RegionTilePat, PathAttr::RegionMotif1Pat,
                                  PathAttr::RegionMotif2Pat, PathAttr::RegionStipplingMotifPat};

// The fixed table both kinds share (the clip-art import's), with the document's default patterns.
CPathAttributes ApBase(const CPathAttributes& defaults, int languageId, UINT secondColour, int angle) {
    CPathAttributes values =
        CHoopdeskDoc::ClipArtSewAttributes(languageId, secondColour, angle);
    for (PathAttr pattern : kPatterns)
        values.GetPattern(pattern) = defaults.GetPattern(pattern);
    // Gradation is reset to a default-constructed one, so neither the table nor the document's
    // defaults can bring one in.
    values.GetGradation() = CGradPat();
    return values;
}

CRect ApBounds(const CPolylineBufI& line) {
    CRect box;
    line.GetBoundRect(&box);
    return box;
}

// The unique_ptr covers the command only until DoOnLists has run; after that the step receives the
// raw pointer. The object is passed on as a plain pointer, and the optional list merely notes it
// for the caller. Selection happens before the object is put on the document's lists.
void ApEnter(const ObjectContext& context, CEmbObj* object, CAge& step, CObList* objects) {
    if (context.select)
        context.select(object);
    auto command = std::make_unique<CNewCmd>(object);
    command->DoOnLists(*context.document);
    step.AddTail(command.release());
    if (objects)
        objects->AddTail(object);
}

} // namespace

// Satin and fill set undersewing and direction type in opposite ways: satin gives 0 and 1, fill
// gives 1 and 0. A hole passes false for both flags, so it carries the fill values with a pull
// compensation of 0 instead of 3.
CPathAttributes RegionAttributes(const CPathAttributes& defaults, int languageId, UINT secondColour, bool regionSew,
                                 bool satin, int directionAngle) {
    CPathAttributes values = ApBase(defaults, languageId, secondColour, directionAngle);
    values.SetInt(PathAttr::LineZigzagWidth, 20);
    values.SetInt(PathAttr::RegionUndersew, satin ? 0 : 1);
    values.SetInt(PathAttr::RegionDirectionType, satin ? 1 : 0);
    values.SetInt(PathAttr::RegionDirectionAngle, directionAngle);
    values.SetInt(PathAttr::RegionPullCompensation, regionSew ? 3 : 0);
    return values;
}

// The angle is fixed at 45 here, the same angle AddRegionObjects gives to holes, because a centre
// line has no region to derive a direction from.
CPathAttributes LineAttributes(const CPathAttributes& defaults, int languageId, UINT secondColour) {
    CPathAttributes values = ApBase(defaults, languageId, secondColour, 45);
    values.SetInt(PathAttr::LineZigzagWidth, 10);
    values.SetInt(PathAttr::RegionUndersew, 0);
    values.SetInt(PathAttr::RegionDirectionType, 0);
    values.SetInt(PathAttr::RegionDirectionAngle, 45);
    values.SetInt(PathAttr::RegionPullCompensation, 0);
    return values;
}

void SetAutoRegionAttributes(const ObjectContext& context, CEmbPath* object, bool regionSew, bool satin, UINT thread,
                             int directionAngle, CPoint start, CPoint end) {
    object->SetOpen(FALSE);
    object->SetLineSew(FALSE, TRUE);
    object->SetLineKind(LINE_RUN);
    object->SetLineColor(thread);
    object->SetRegionSew(regionSew ? TRUE : FALSE, TRUE);
    object->SetRegionKind(satin ? REGION_SATIN : REGION_FILL);
    object->SetRegionColor(thread);
    object->SetSewAttributes(RegionAttributes(context.document->m_PathSewing.m_Attr, context.languageId,
                                              context.secondColour, regionSew, satin, directionAngle),
                             CPathAttrSet::All());
    object->UpdateShapeRect();
    // Entry and exit are placed only on a sewn region; for a hole the start and end arguments go
    // unused.
    if (regionSew) {
        object->SetRegionEntryNear(start.x, start.y);
        object->SetRegionExitNear(end.x, end.y);
    }
}

// The mirror image of the region setup: the shape is open, the line is sewn and the region is not.
// The region colour is still set to the same thread, so both colours of the object agree.
void SetAutoLineAttributes(const ObjectContext& context, CEmbPath* object, UINT thread, CPoint start, CPoint end) {
    object->SetOpen(TRUE);
    object->SetLineSew(TRUE, TRUE);
    object->SetLineKind(LINE_ZIGZAG);
    object->SetLineColor(thread);
    object->SetRegionSew(FALSE, TRUE);
    object->SetRegionKind(REGION_FILL);
    object->SetRegionColor(thread);
    object->SetSewAttributes(LineAttributes(context.document->m_PathSewing.m_Attr, context.languageId,
                                            context.secondColour),
                             CPathAttrSet::All());
    object->UpdateShapeRect();
    object->SetLineEntryNear(start.x, start.y);
    object->SetLineExitNear(end.x, end.y);
}

void AddRegionObjects(const ObjectContext& context, const APElement& record, CAge& step, UINT thread,
                      CObList& objects) {
    if (!context.document || record.m_Paths.GetSize() == 0)
        return;
    const CDesignServices& services = context.document->GetDesignServices();
    CObList holes;
    CEmbLine* outer = nullptr;
    // Points are summed over all polygons, holes included, because the total decides on satin
    // below. An outline of 1200 points with a hole of 900 makes 2100, so it is filled even when
    // the record is marked satin; 1999 points would still be satin.
    int points = 0;
    for (INT_PTR i = 0; i < record.m_Polylines.GetSize(); ++i)
        points += record.m_Polylines[i].m_nCount;
    // Path i and polyline i describe the same polygon: the polyline gives the bounds and the
    // direction angle, the path gives the anchors.
    for (INT_PTR i = 0; i < record.m_Paths.GetSize() && i < record.m_Polylines.GetSize(); ++i) {
        const CPolylineBufI& line = record.m_Polylines[i];
        const CAnchorPoints& path = record.m_Paths[i];
        auto object = std::make_unique<CEmbLine>(services, ApBounds(line), path.GetData(), int(path.GetSize()), FALSE);
        if (i == 0) {
            const bool satin = record.m_nSatin != 0 && points < 2000;
            const int angle = GetAutoDirectionAngle(line.m_pBuf.get(), line.m_nCount);
            SetAutoRegionAttributes(context, object.get(), true, satin, thread, angle,
                                    CPoint(record.m_nStartX, record.m_nStartY), CPoint(record.m_nEndX, record.m_nEndY));
            outer = object.get();
        } else {
            // A hole has no start or end in the record, so its first point stands in, or the
            // origin if the polyline is empty.
            const CPoint first = line.m_nCount > 0 ? line.m_pBuf[0] : CPoint(0, 0);
            SetAutoRegionAttributes(context, object.get(), false, false, thread, 45, first, first);
            holes.AddTail(object.get());
        }
        CEmbLine* made = object.release();
        // Only the outer object is reported to the caller. The holes are entered and selected as
        // well, but are remembered just in the local list.
        ApEnter(context, made, step, i == 0 ? &objects : nullptr);
    }
    // This has to wait until the loop is over, as the command needs the outer object and all of
    // its holes already in the document. It therefore also comes after their new-object commands
    // in the step.
    if (outer && !outer->IsOpen() && outer->GetRegionSew() && !holes.IsEmpty()) {
        auto command = std::make_unique<CSetDoughnutCmd>(outer, holes);
        command->Do(context.document->GetObjList());
        step.AddTail(command.release());
    }
}

// Works from the flattened polylines, not the anchor paths, so the objects consist of plain
// points. Every piece is given the record's one start and end, each applied to the nearest place
// on that piece, and every piece is reported in the caller's list.
void AddThinLineObjects(const ObjectContext& context, const APElement& record, CAge& step, UINT thread,
                        CObList& objects) {
    if (!context.document)
        return;
    const CDesignServices& services = context.document->GetDesignServices();
    for (INT_PTR i = 0; i < record.m_Polylines.GetSize(); ++i) {
        const CPolylineBufI& line = record.m_Polylines[i];
        CPoints points;
        for (int k = 0; k < line.m_nCount; ++k)
            points.Add(line.m_pBuf[k].x, line.m_pBuf[k].y);
        auto object = std::make_unique<CEmbLine>(services, ApBounds(line), points, TRUE);
        SetAutoLineAttributes(context, object.get(), thread, CPoint(record.m_nStartX, record.m_nStartY),
                              CPoint(record.m_nEndX, record.m_nEndY));
        ApEnter(context, object.release(), step, &objects);
    }
}

} // namespace AutoPunch
