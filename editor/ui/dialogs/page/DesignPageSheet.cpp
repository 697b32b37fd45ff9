#include "editor/ui/dialogs/page/DesignPageSheet.h"

#include "platform/ui/sheets/MFCPropertySheet.h"

BOOL RunDesignPageSheet(CWnd* parent, const CString& caption, CDesignSettingsValues& values, CWrkSheet* page,
                        const std::string& userHoopFile, int language) {
    CSheetSizeDlg size(page, userHoopFile);
    CSheetOutPutDlg output;
    size.m_nUnit = output.m_nUnit = values.unit;
    size.m_nLanguage = language;
    size.m_nCustom = values.custom;
    size.m_nSheetId = values.sheetId;
    size.m_UserHoop = values.userHoop;
    size.m_nRotate = values.rotate;
    size.m_fCustomWidth = values.width;
    size.m_fCustomHeight = values.height;
    size.m_nPartialHoopId = values.partialHoopId;
    size.m_fOverlap = values.overlap;
    size.m_nColor1 = values.bkColor;
    size.m_nColor2 = values.pgColor;
    size.m_pOutputPage = &output;
    output.m_nMaskType = values.maskType;
    output.m_nOptimizeHoopChange = values.optimizeHoopChange ? 1 : 0;
    output.m_fMinimumThreadCut = values.minimumThreadCut;

    CMFCPropertySheet sheet(caption.GetString(), parent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&size);
    sheet.AddPage(&output);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    values.custom = size.m_nCustom;
    values.sheetId = size.m_nSheetId;
    values.userHoop = size.m_UserHoop;
    values.rotate = size.m_nRotate;
    values.width = size.m_fCustomWidth;
    values.height = size.m_fCustomHeight;
    values.partialHoopId = size.m_nPartialHoopId;
    values.overlap = size.m_fOverlap;
    values.bkColor = size.m_nColor1;
    values.pgColor = size.m_nColor2;
    values.maskType = output.m_nMaskType;
    values.optimizeHoopChange = output.m_nOptimizeHoopChange != 0;
    values.minimumThreadCut = output.m_fMinimumThreadCut;
    return TRUE;
}
