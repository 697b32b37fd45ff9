#include "editor/model/commands/PageCmds.h"

#include "editor/model/commands/EditDocument.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/PageOverlap.h"

IMPLEMENT_DYNAMIC(CChangeDesignPageCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CKeepPatternScaleCmd, CEditCmd)

namespace {
constexpr LPCTSTR kPageSection = "Hoopdesk";
}

// ---- CChangeDesignPageCmd

CChangeDesignPageCmd::CChangeDesignPageCmd(int custom, int sheetId, const UserHoopInfo& userHoop, int rotate,
                                           int customWidth, int customHeight, int partialHoopId, float overlap,
                                           int bkColor, int pgColor)
    : m_bCustom(custom), m_nSheetId(sheetId), m_UserHoop(userHoop), m_bRotate(rotate), m_nCustomWidth(customWidth),
      m_nCustomHeight(customHeight), m_nPartialHoopId(partialHoopId), m_fOverlap(overlap), m_nBkColor(bkColor),
      m_nPgColor(pgColor) {}

void CChangeDesignPageCmd::Apply(IEditDocument& document) { Run(document); }
void CChangeDesignPageCmd::Reverse(IEditDocument& document) { Run(document); }

void CChangeDesignPageCmd::Run(IEditDocument& document) {
    int custom = 0, sheetId = 0, rotate = 0, partialHoopId = 0, bkColor = 0, pgColor = 0;
    UserHoopInfo userHoop;
    CSize customSize;
    float overlap = 0.0f;
    document.GetSheet(&custom, &sheetId, &userHoop, &rotate, &customSize, &partialHoopId, &overlap, &bkColor, &pgColor);
    document.SetSheet(m_bCustom, m_nSheetId, m_UserHoop, m_bRotate, m_nCustomWidth, m_nCustomHeight, m_nPartialHoopId,
                      m_fOverlap, m_nBkColor, m_nPgColor);

    CObList& objects = document.GetObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        static_cast<CEmbObj*>(objects.GetNext(pos))->InvalidateStitches();
    document.GetDesignServices().Application().ShowWholePage();

    // The profile holds the settings in force after every run, so new designs start with them.
    document.WriteProfileInt(kPageSection, "IsCustomSheet", m_bCustom);
    document.WriteProfileInt(kPageSection, "SheetID", m_nSheetId);
    document.WriteProfileInt(kPageSection, "UHWMM", m_UserHoop.nWidthMM);
    document.WriteProfileInt(kPageSection, "UHHMM", m_UserHoop.nHeightMM);
    document.WriteProfileInt(kPageSection, "UHWIN", m_UserHoop.nWidthInch);
    document.WriteProfileInt(kPageSection, "UHHIN", m_UserHoop.nHeightInch);
    document.WriteProfileString(kPageSection, "UHCOM", m_UserHoop.strComment);
    document.WriteProfileInt(kPageSection, "CustomSheetX", m_nCustomWidth);
    document.WriteProfileInt(kPageSection, "CustomSheetY", m_nCustomHeight);
    document.WriteProfileInt(kPageSection, "PartialHoopID", m_nPartialHoopId);
    document.WriteProfileInt(kPageSection, "OverlapLength", PageOverlap::Tenths(m_fOverlap));
    document.WriteProfileInt(kPageSection, "SheetBkClrID", m_nBkColor);
    document.WriteProfileInt(kPageSection, "SheetPgClrID", m_nPgColor);
    document.WriteProfileInt(kPageSection, "IsSheetRotate90", m_bRotate);

    m_bCustom = custom;
    m_nSheetId = sheetId;
    m_UserHoop = userHoop;
    m_bRotate = rotate;
    m_nCustomWidth = customSize.cx;
    m_nCustomHeight = customSize.cy;
    m_nPartialHoopId = partialHoopId;
    m_fOverlap = overlap;
    m_nBkColor = bkColor;
    m_nPgColor = pgColor;
}

// ---- CKeepPatternScaleCmd

CKeepPatternScaleCmd::CKeepPatternScaleCmd(CEmbOne* object, int cx, int cy, float sx, float sy)
    : CEditCmd(object), m_cx(cx), m_cy(cy), m_sx(sx), m_sy(sy) {}

void CKeepPatternScaleCmd::DoOnLists(IEditDocument& document) {
    auto& object = static_cast<CEmbOne&>(*m_pTarget);
    m_Saved.Save(object, document.GetObjList(), document.GetSewOrderList());
    object.KeepPatternScale(m_cx, m_cy, m_sx, m_sy);
}

void CKeepPatternScaleCmd::UndoOnLists(IEditDocument& document) {
    m_Saved.Restore(static_cast<CEmbOne&>(*m_pTarget), document.GetObjList(), document.GetSewOrderList());
}
