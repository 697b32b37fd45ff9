// CFntObj: the base of the figures an embroidery-font letter is made of. It gives every font
// figure the placement part of a design object (shape and bound rectangles in letter units, the
// transform from figure coordinates to letter units, move, scale, rotate, the rectangle test)
// and empty defaults for the editing operations that CFntPunch fills in.
//
// Font figures live inside a letter shape, not in a design: what they ask of the view (device
// mapping, zoom, solid display) and of the application (language, colour data, the program's way
// of drawing) goes through the services they were handed, or those of the archive they were read
// from.
#pragma once

#include "shared/letters/LetterServices.h"

#include "geometry/AffineTrans.h"

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedArrays.h"

#include <memory>
#include <utility>

class CAnchorPoint;
class CDC;

class CFntObj : public CObject {
    DECLARE_SERIAL(CFntObj)
public:
    // Empty rectangles, identity transform, stitches not valid.
    CFntObj() = default;
    // Rectangles, transform and services; stitches not valid.
    CFntObj(const CFntObj& other);
    CFntObj& operator=(const CFntObj&) = delete;
    ~CFntObj() override = default;

    void SetServices(CLetterServicesPtr services) { m_Services = std::move(services); }
    const CLetterServicesPtr& GetServices() const { return m_Services; }

    // Both rectangles as four signed 16-bit values each (the low 16 bits written), then the
    // transform's six floats. Reading takes the archive's services when it carries them.
    void Serialize(CArchive& ar) override;

    virtual CRect* GetShapeRect() { return &m_rcShape; }
    virtual void SetShapeRect(const CRect& rect) { m_rcShape = rect; }
    virtual CRect* GetBoundRect() { return &m_rcBound; }
    virtual void SetBoundRect(const CRect& rect) { m_rcBound = rect; }
    virtual CRect GetPartRect(int part);
    virtual void Move(int dx, int dy);
    // About (cx, cy).
    virtual void Scale(int cx, int cy, float sx, float sy);
    virtual void Rotate(int cx, int cy, float degrees);
    virtual CAffineTrans* GetTransform() { return &m_Trans; }
    virtual void SetTransform(CAffineTrans trans) { m_Trans = trans; }
    // The design objects' test of the bound rectangle, thin figures widened by four pixels.
    virtual BOOL IntersectsRect(const CRect& rect);
    virtual void ObjectToDesign(CPoint&) {}
    virtual void DesignToObject(CPoint&) {}
    virtual void GetAnchorPoint(int, CAnchorPoint&) {}
    virtual int HitTestPoint(const CPoint&) { return -1; }
    virtual void SelectPointsInRect(const CRect&, CDWordArray&) {}
    virtual void SelectAllPoints(CDWordArray&) {}
    virtual void DrawPoints(CDC*, CDC*, const CDWordArray&) {}
    virtual void GetPointPos(int, CPoint&) {}
    virtual int GetPointCount() { return 0; }
    // A new figure like this one; null for the bare base.
    virtual std::unique_ptr<CFntObj> Clone() const { return nullptr; }
    virtual void Draw(CDC*, int) {}
    virtual BOOL HitTest(const CPoint&) { return FALSE; }

    BOOL AreStitchesValid() const { return m_bValid; }

protected:
    // The services' parts; a missing one raises the not-supported exception.
    const ILetterView& View() const { return LetterViewOf(m_Services); }
    ILetterApplication& Application() const { return LetterApplicationOf(m_Services); }

    CRect m_rcShape;
    CRect m_rcBound;
    CAffineTrans m_Trans;
    BOOL m_bValid = FALSE; // the cached stitches match the figure and the transform
    CLetterServicesPtr m_Services; // shared with the letter
};
