// The two stamp tools: the placing tool sets stamps into the region of its target, one step per
// click; the editing tool picks a stamp of the target and moves, resizes and turns it.
#pragma once

#include "editor/ui/dialogs/stamp/StampDialogHost.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "stitch/patterns/StampInfo.h"
#include "stitch/patterns/TilePat.h"

class CEmbObj;

// The top-most object whose region contains the design point (the document's FindObjectAt2).
CEmbObj* StampFindRegionObjectAt(IToolView* view, const CPoint& design);

class CStpSetTool : public CEmbTool {
public:
    CStpSetTool(CToolRegistry& registry, int toolId);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(IToolView*, UINT, CPoint) override {}
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;

    void SetStampParams(const CTilePat& pattern, int width, int height, int angle);
    void GetStampParams(CTilePat& pattern, int& width, int& height, int& angle) const;
    void PickStampTarget(IToolView* view, CEmbObj* hit, CEmbObj* region);

    BOOL HasPattern() const { return m_bHasPattern; }
    void SetHasPattern(BOOL has) { m_bHasPattern = has; }
    const CStampInfo& RememberedStamp() const { return m_Stamp; }

    // The open dialog, null while it is closed.
    IStampToolDialog* m_pDialog = nullptr;

private:
    CStampInfo m_Stamp;
    BOOL m_bHasPattern = FALSE;
};

class CStpEditTool : public CEmbTool {
public:
    CStpEditTool(CToolRegistry& registry, int toolId);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView*, UINT, CPoint) override {}
    void OnRButtonUp(IToolView*, UINT, CPoint) override {}
    void OnContextMenu(IToolView* view, CWnd* window, CPoint screenPoint) override;

    void SetStampParams(IToolView* view, const CTilePat& pattern, int width, int height, int angle);
    // FALSE (pattern emptied, numbers unwritten) with no current stamp.
    BOOL GetStampParams(IToolView* view, CTilePat& pattern, int& width, int& height, int& angle) const;
    void PickStampTarget(IToolView* view, CEmbObj* hit);

    // The centre shift and size and angle differences a handle drag to the design point gives.
    struct Change {
        int dx = 0, dy = 0, dWidth = 0, dHeight = 0, dAngle = 0;
    };
    static Change ComputeHandleChange(const CStampInfo& stamp, int code, CPoint design, BOOL shift);
    // The four corners of the feedback outline for the design point (sizes not rounded).
    static void ComputeHandleOutline(const CStampInfo& stamp, int code, CPoint design, BOOL shift,
                                     CPoint corners[4]);

    void TrackHandleDrag(IToolView* view, CPoint point, BOOL shift);
    void CommitHandleDrag(IToolView* view, CPoint point, BOOL shift);

    int GetState() const { return m_nState; }

    IStampToolDialog* m_pDialog = nullptr;

private:
    void DrawOutline(IToolView* view);
    void ReloadDialog(IToolView* view);

    int m_nState = 0;
    int m_nHandle = 0;
    CPoint m_Corners[4];
};

