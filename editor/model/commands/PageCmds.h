// Two commands whose effect reaches beyond one value of one object: the change of the whole
// design page (hoop, custom page, user hoop, rotation, partial hoop, overlap, page colours),
// which also becomes the program's default, and the scale of a stitch-data object that keeps the
// spacing of its stitch patterns, which rebuilds its stitches and so saves and restores them with
// the design's whole sewing order.
#pragma once

#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/internal/StitchEditBackup.h"

#include "editor/model/objects/stitchdata/ColorParts.h"
#include "editor/model/services/SewOrderElement.h"
#include "editor/model/services/UserHoopInfo.h"

#include "geometry/AffineTrans.h"
#include "stitch/model/Sew.h"

#include <vector>

class CEmbOne;

// Sets the page and keeps the settings it replaced, so that undo is the same run again; every
// run invalidates every object's stitches, shows the whole page and writes the settings it set
// to the profile.
class CChangeDesignPageCmd : public CEditCmd {
    DECLARE_DYNAMIC(CChangeDesignPageCmd)
public:
    CChangeDesignPageCmd(int custom, int sheetId, const UserHoopInfo& userHoop, int rotate, int customWidth,
                         int customHeight, int partialHoopId, float overlap, int bkColor, int pgColor);
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override;

private:
    void Run(IEditDocument& document);
    int m_bCustom;
    int m_nSheetId;
    UserHoopInfo m_UserHoop;
    int m_bRotate;
    int m_nCustomWidth;
    int m_nCustomHeight;
    int m_nPartialHoopId;
    float m_fOverlap; // mm
    int m_nBkColor;
    int m_nPgColor;
};

// Scales a stitch-data object keeping its pattern spacing. The run first saves the object's
// colour parts exactly (feeds inside them included), placement and rectangles and the design's
// whole sewing order; undo gives them back.
// The saved order holds the objects themselves (alive while the step can be undone): undo keeps
// every saved entry whose object is in the object list, in its order.
class CKeepPatternScaleCmd : public CEditCmd {
    DECLARE_DYNAMIC(CKeepPatternScaleCmd)
public:
    CKeepPatternScaleCmd(CEmbOne* object, int cx, int cy, float sx, float sy);
    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }

private:
    int m_cx, m_cy;
    float m_sx, m_sy;
    commands_internal::CStitchEditBackup m_Saved;
};
