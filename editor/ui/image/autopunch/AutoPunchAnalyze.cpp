// The wizard's analysis: the picture into the engine, the settings dialog over it, and on OK the
// regions and centre lines as outline records.
#include "editor/ui/image/autopunch/APunchDialogs.h"
#include "editor/ui/image/autopunch/FullAuto.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Ids.h"

#include <new>

// Loads the bitmap and the optional mask into m_Engine, lends that same engine to the settings
// dialog, and converts the segmentation the dialog leaves there into outlines. The code in result
// is 1 for an accepted run, -1 for Back and 0 for a cancel, a bitmap the engine refuses or an
// exception. A null result is allowed.
void CFullAuto::AutoPunchAnalyze(const BYTE* dib, std::size_t size, const int* mask, APElementList& regions,
                                 APElementList& lines, int* result) {
    int done = 0;
    try {
        if (m_pHost && m_pHost->setProgressKind)
            m_pHost->setProgressKind(AutoPunch::kProgressKind);
        m_Engine.m_pOwner = &m_Progress;
        m_Engine.SetOutputLineType(1);
        if (!m_Engine.SetDIBData(dib, size)) {
            done = 0;
        } else {
            if (mask)
                m_Engine.SetMASKData(mask);
            m_Engine.CopyBMPData_DataToOriginal();
            CAPunchSetupAPunchDlg dialog;
            dialog.m_pAnalysis = this;
            dialog.m_pEngine = &m_Engine;
            dialog.m_nColorCount = UINT(m_nColorCount);
            for (INT_PTR i = 0; i < m_ChartNames.GetSize(); ++i)
                dialog.m_ChartNames.Add(m_ChartNames[i]);
            dialog.m_nShowBack = m_nShowBack;
            dialog.m_nChartIndex = m_nChartIndex;
            dialog.m_nNoiseLevel = m_nNoiseLevel;
            dialog.m_nSensitivity = m_nSensitivity;
            dialog.m_nFrameOutline = m_nFrameOutline;
            // A host hook can stand in for the modal loop; its return value is judged like
            // DoModal's, so it must return IDOK to get outlines.
            const INT_PTR answer = m_pHost && m_pHost->runSettings ? m_pHost->runSettings(dialog) : dialog.DoModal();
            // Copied before the answer is looked at, so a cancelled or Back run also keeps these
            // settings for the next dialog.
            m_nChartIndex = dialog.m_nChartIndex;
            m_nNoiseLevel = dialog.m_nNoiseLevel;
            m_nSensitivity = dialog.m_nSensitivity;
            m_nFrameOutline = dialog.m_nFrameOutline;
            if (answer != IDOK) {
                // Back counts only together with IDOK; with another answer m_bBack is ignored and
                // the result is 0.
                done = 0;
            } else if (dialog.m_bBack) {
                done = -1;
            } else {
                CWaitCursor wait;
                CGTRegions curved, straight;
                m_Engine.GetRegions(&curved, 1);
                m_Engine.GetRegions(&straight, 0);
                ConvertRegionsToOutlines(curved, regions, 1, &straight);
                CGTThinLines thin;
                m_Engine.GetThinLines(&thin);
                ConvertThinLinesToOutlines(thin, lines);
                done = 1;
            }
        }
    } catch (const std::exception&) {
        // Nothing half made is added: the user hears of it and the picture stays.
        Tell("FULLAUTO:AutoPunchAnalyze error");
        // A throw while converting the lines would otherwise leave regions already filled. Entries
        // the caller had in either list go too.
        regions.clear();
        lines.clear();
        done = 0;
    }
    if (result)
        *result = done;
}
