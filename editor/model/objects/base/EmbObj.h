// CEmbObj: the base of every design object (outline objects, stitch-data objects, punched and
// text objects). It holds what they share: the shape and bound rectangles, the placement from
// object to design coordinates, the owning group, the object's own sewing-order entries and the
// marker and mirror flags; and it fixes the virtual operations through which the document, the
// view, the tools and the commands treat all objects alike, each answered neutrally here.
//
// An object reaches the editor around it through the services of its design, which it is given
// when it is made or joins a design, or takes from the archive it is read from, and which its
// copies keep.
#pragma once

#include "editor/model/services/DesignServices.h"
#include "shared/letters/Placement.h"

#include "geometry/AffineTrans.h"
#include "geometry/PolylineBuf.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedArrays.h"

#include <memory>
#include <vector>

class CAnchorPoint;
class CDC;
class CGroupObject;

// Outline polygons handed to the region libraries.
using CPolylineBufArray = std::vector<CPolylineBufI>;

class CEmbObj : public CObject {
    DECLARE_SERIAL(CEmbObj)
public:
    // Identity placement, no group, every flag clear, empty rectangles; the loader's object,
    // without services until it is read or joins a design.
    CEmbObj();
    // The same in a design.
    explicit CEmbObj(const CDesignServices& services);
    // Shape and bound rectangle from the rectangle; with the document's default line sewing on,
    // the bound rectangle grows by the half width of the default line stitch.
    CEmbObj(const CDesignServices& services, const CRect& rect);
    // Rectangles, placement, mirror flags and services; no group, no marker, no entries, derived
    // data invalid.
    CEmbObj(const CEmbObj& other);
    // As the copy; the entry list stays as it is.
    CEmbObj& operator=(const CEmbObj& other);
    ~CEmbObj() override;

    // The services of the design the object belongs to.
    const CDesignServices& GetServices() const { return m_Services; }
    // The object joins a design (pasted, imported, handed over); a group hands them on to its
    // members.
    virtual void SetServices(const CDesignServices& services) { m_Services = services; }

    void SetGroup(CGroupObject* group) { m_pGroup = group; }
    CGroupObject* GetGroup() const { return m_pGroup; }
    // While the marker is set the view does not select the object: it is the lock flag that the
    // sewing-order window sets and clears. A copy starts unlocked; the design file keeps no lock.
    BOOL GetMarker() const { return m_bMarker; }
    void SetMarker(BOOL marker) { m_bMarker = marker; }
    BOOL IsLocked() const { return m_bMarker; }
    // Toggled by a scale of exactly (-1, 1) and (1, -1); the document restores them on loading.
    BOOL GetHMirror() const { return m_bHMirror; }
    void SetHMirror(BOOL mirror) { m_bHMirror = mirror; }
    BOOL GetVMirror() const { return m_bVMirror; }
    void SetVMirror(BOOL mirror) { m_bVMirror = mirror; }
    BOOL IsDerivedDataValid() const { return m_bValid; }

    // The two rectangles (16-bit each) and the placement.
    void Serialize(CArchive& ar) override;

    virtual CRect* GetShapeRect() { return &m_rcShape; }
    virtual void SetShapeRect(const CRect& rect) { m_rcShape = rect; }
    virtual CRect* GetBoundRect() { return &m_rcBound; }
    virtual void SetBoundRect(const CRect& rect) { m_rcBound = rect; }
    virtual CRect GetPartRect(int part);
    virtual void Move(int dx, int dy);
    virtual void MoveShape(int dx, int dy);
    // About (cx, cy); the exact factors (1, -1) and (-1, 1) toggle the vertical and the
    // horizontal mirror flag.
    virtual void Scale(int cx, int cy, float sx, float sy);
    virtual void Rotate(int cx, int cy, float angle);
    virtual CAffineTrans* GetTransform() { return &m_Trans; }
    virtual void SetTransform(CAffineTrans trans) { m_Trans = trans; }
    // Whether the bound rectangle meets the query rectangle, thin objects widened by four screen
    // pixels of the active view.
    virtual BOOL IntersectsRect(const CRect& rect);
    // The same test of any bound rectangle (the font figures' too) in the view.
    static BOOL BoundIntersectsRect(const CRect& bound, const CRect& rect, const IDesignView& view) {
        return ::BoundIntersectsRect(bound, rect, view);
    }
    // Whether a placement read from a record takes 16-bit coordinates no farther than +-2^29
    // (and to numbers at all); records with any other are damaged.
    static bool IsPlacementInRange(const CAffineTrans& trans) { return ::IsPlacementInRange(trans); }
    virtual void ObjectToDesign(CPoint& point);
    virtual void DesignToObject(CPoint& point);
    virtual void GetAnchorPoint(int index, CAnchorPoint& anchor);
    virtual BOOL IsSewnPath() { return FALSE; }
    virtual CPoint GetStartPoint(int part);
    virtual CPoint GetEndPoint(int part);
    virtual UINT GetPartColor(int part);
    virtual void SetPartColor(int part, UINT color);
    virtual BOOL GetSewAttrBasePoint(CPoint& point);
    virtual BOOL SetSewAttrBasePoint(CPoint point);
    // The same point in the object's own units, which an undo restores exactly; FALSE where the
    // object keeps none.
    virtual BOOL GetSewAttrBaseObjectPoint(CPoint&) { return FALSE; }
    virtual BOOL SetSewAttrBaseObjectPoint(CPoint) { return FALSE; }
    // Edit points: index of the point under a device point, or -1.
    virtual int HitTestPoint(CPoint devicePoint);
    virtual void SelectPointsInRect(CRect deviceRect, CDWordArray& indexes);
    virtual int SelectAllPoints(CDWordArray& indexes);
    virtual void DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected);
    virtual void GetPointPos(int index, CPoint& point);
    virtual int GetPointCount() { return 0; }
    virtual void DrawEntryExitPoints(CDC* dc);
    virtual void DrawSewAttrBasePoint(CDC* dc);
    // A new object like this one, or null.
    virtual std::unique_ptr<CEmbObj> Clone() const;
    virtual void Draw(CDC* dc, int part, BOOL flag);
    virtual BOOL HitTestStitches(const CPoint& point, int part);
    virtual BOOL PtInRegion(const CPoint& point);
    virtual CSewOrderList* GetSewOrderList() { return &m_SewOrder; }
    virtual BOOL IsPartSewn(int part);
    virtual int GetPartCount(int fileVersion);
    virtual void AppendSewOrderElements(CSewOrderList& list);
    virtual void InvalidateStitches() { m_bValid = FALSE; }
    virtual BOOL CanHaveStamps() { return FALSE; }
    // The topmost stamp holding the design point and its index; a default stamp and -1 when none.
    virtual CStampInfo HitTestStamp(const CPoint& point, int* index);
    virtual void InsertStamp(CStampInfo stamp, int index);
    virtual void DeleteStamp(int index);
    virtual void SetStamp(CStampInfo stamp, int index);
    virtual CStampInfo GetStamp(int index);
    virtual int GetStampCount() { return 0; }
    virtual void AddOutlinePolygon(CPolylineBufArray& polygons);
    virtual BOOL IsCutLine() { return FALSE; }

    // In the document's sewing order: removes the object's entries of the listed parts (the
    // first entry of each), then renumbers the object's remaining entries 0, 1, 2 ... in the
    // order of their old part numbers, keeping their places in the list.
    static void RemovePartsFromSewingOrder(CEmbObj* object, const CDWordArray& parts);

protected:
    // The record of CEmbObj, read whole before anything changes, so that a damaged archive
    // leaves the object as it was. The services are the archive's, which the object takes.
    struct Record {
        CRect shape;
        CRect bound;
        CAffineTrans trans;
        CDesignServices services;
    };
    static Record LoadRecord(CArchive& ar);
    void StoreRecord(CArchive& ar) const;
    void ApplyRecord(const Record& record);
    // The services a record is written or read in: those of the design the archive belongs to
    // when it carries them, else the object's own.
    const CDesignServices& ServicesFor(CArchive& ar) const;

    // The parts of the object's services; a missing one raises the not-supported exception.
    IDesignDocument& Document() const { return m_Services.Document(); }
    IDesignView& View() const { return m_Services.View(); }
    IDesignApplication& Application() const { return m_Services.Application(); }

    CRect m_rcShape;
    CRect m_rcBound;
    CAffineTrans m_Trans;
    CGroupObject* m_pGroup = nullptr; // not owned
    BOOL m_bValid = FALSE;            // derived data matches the geometry
    CSewOrderList m_SewOrder;
    BOOL m_bMarker = FALSE;
    BOOL m_bHMirror = FALSE;
    BOOL m_bVMirror = FALSE;
    CDesignServices m_Services; // borrowed
};
