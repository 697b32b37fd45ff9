// The view's print and preview commands and the selection they put aside while the framework's
// printing or preview has the design.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/windows/Wnd.h"

namespace {
constexpr UINT kPreviewToolBar = 16658;
} // namespace

void CHoopdeskView::SaveSelectionForPrinting() {
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        m_PrintSelectList.AddTail(m_SelectList.GetNext(pos));
    m_pPrintEditObj = m_pEditObj;
    m_PrintSelectPointArray.Append(m_SelectPointArray);
    ClearSelection();
    m_bPrinting = TRUE;
    m_nPrintBitmap1 = -1;
    m_nPrintBitmap2 = -1;
}

void CHoopdeskView::RestoreSelectionAfterPrinting() {
    // Something selected meanwhile stays; what was put aside is dropped.
    if (!m_SelectList.IsEmpty()) {
        m_PrintSelectList.RemoveAll();
        m_PrintSelectPointArray.RemoveAll();
        m_pPrintEditObj = nullptr;
    } else {
        for (POSITION pos = m_PrintSelectList.GetHeadPosition(); pos;)
            SelectObjectOrGroup(static_cast<CEmbObj*>(m_PrintSelectList.GetNext(pos)));
        m_PrintSelectList.RemoveAll();
        m_pEditObj = m_pPrintEditObj;
        m_pPrintEditObj = nullptr;
        for (INT_PTR i = 0; i < m_PrintSelectPointArray.GetSize(); ++i)
            SelectPoint(int(m_PrintSelectPointArray[i]), TRUE);
        m_PrintSelectPointArray.RemoveAll();
    }
    m_bPrinting = FALSE;
    m_nPrintBitmap1 = -1;
    m_nPrintBitmap2 = -1;
}

void CHoopdeskView::OnFilePrint() {
    m_pFrame->StopStitchSimulation(TRUE);
    SaveSelectionForPrinting();
    ClearSelection();
    m_pFrame->AdjustPrintOrientation();
    CView::OnFilePrint();
    RestoreSelectionAfterPrinting();
    // The job built the hoop's stitch data with a sewing order of its own: the sewing-order
    // window follows it, or its frames would stand for steps that are gone.
    UpdateSewingOrderWindow(TRUE, FALSE);
    if (CHoopdeskDoc* doc = GetHoopdeskDoc())
        doc->m_nCurrentPart = -1;
    m_pFrame->OnSelectionChanged();
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CHoopdeskView::OnFilePrintPreview() {
    m_pFrame->ClearSewingOrderSelection();
    m_pFrame->StopStitchSimulation(TRUE);
    m_pFrame->AdjustPrintOrientation();
    const BOOL asideAlready = m_bPrinting;
    SaveSelectionForPrinting();
    const CRuntimeClass* previewClass = m_pFrame->GetPreviewViewClass();
    if (!previewClass)
        previewClass = RUNTIME_CLASS(CPreviewViewEx);
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(kPreviewToolBar, this, previewClass, state)) {
        m_pFrame->ShowMessage(AFX_IDP_COMMAND_FAILURE);
        delete state;
        // No preview will end to give the selection back; one that runs already gives back its own.
        if (!asideAlready)
            RestoreSelectionAfterPrinting();
    }
}

void CHoopdeskView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* preview) {
    MarkPictureStale();
    RestoreSelectionAfterPrinting();
    CView::OnEndPrintPreview(dc, info, point, preview);
    // As after printing: the preview's pages built the hoop's stitch data anew.
    UpdateSewingOrderWindow(TRUE, FALSE);
    if (GetSafeHwnd()) {
        SetFocus();
        Invalidate(TRUE);
    }
}

void CHoopdeskView::OnUpdateFilePrint(CCmdUI* cmdUI) {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    const BOOL objects = doc && !doc->m_ObjList.IsEmpty();
    const CPrintSettings settings = m_pFrame->GetPrintSettings();
    const BOOL something = (objects && settings.nType == 0) ||
                           (!m_Image.IsEmpty() && settings.nType == 1 && (settings.nImageType == 0 || objects));
    cmdUI->Enable(something && IsDisplayChangeAllowed());
}
