/*
 * Runs the modal size, rotate and offset dialogs and serves as their host, passing their questions
 * and preview edits on to the view. A size or offset preview changes the real objects and leaves
 * its commands in lists owned here. Taking it back undoes and deletes those commands from the
 * newest to the oldest. On OK a dialog's values are only copied to the caller, who has to apply
 * them.
 */
#include "editor/ui/view/HoopdeskViewNumericHost.h"

#include "editor/model/commands/EditCmd.h"
#include "editor/ui/dialogs/NumSetRotate.h"
#include "editor/ui/dialogs/NumSetSize.h"
#include "editor/ui/dialogs/OffsetDlg.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/messages/Ids.h"

CViewNumericDialogHost::CViewNumericDialogHost(CHoopdeskView& view, CPoint mainWindowOrigin)
    : m_View(view), m_ptOrigin(mainWindowOrigin) {}

// Covers a preview that is still in place when the host goes. The view is held by reference and
// used here, so it must outlive the host.
CViewNumericDialogHost::~CViewNumericDialogHost() {
    TakeBackSizePreview();
    TakeBackOffsetPreview();
}

// Every unit other than 0 is reported as 1.
int CViewNumericDialogHost::GetUnit() { return m_View.GetUnit() != 0 ? 1 : 0; }
CRect CViewNumericDialogHost::GetSelectionOutlineRect() { return m_View.GetSelectionOutlineRect(); }
CRect CViewNumericDialogHost::GetSelectionFrameRect() { return m_View.GetSelectionFrameRect(); }
CRect CViewNumericDialogHost::GetSelectionDeviceRect() {
    // Called through a const reference, so that the view's const version is the one used.
    return static_cast<const CHoopdeskView&>(m_View).GetSelectionDeviceRect();
}
int CViewNumericDialogHost::GetSelectionMaxLineWidth() { return m_View.GetSelectionMaxLineWidth(); }
BOOL CViewNumericDialogHost::SelectionHasStitchObjects() { return m_View.SelectionHasStitchObjects(FALSE); }
void CViewNumericDialogHost::InvalidateViewRect(const CRect& deviceRect) {
    m_View.InvalidateViewRect(TRUE, &deviceRect);
}
void CViewNumericDialogHost::MarkPictureStale() { m_View.MarkPictureStale(); }

void CViewNumericDialogHost::RotateSelectionNoUndo(int cx, int cy, float angle) {
    m_View.RotateSelectionNoUndo(cx, cy, angle);
}

// The result says whether the list holds commands at all, so it speaks for this preview only if
// the one before was taken back first.
BOOL CViewNumericDialogHost::PreviewSelectionSize(float sx, float sy, BOOL keepPattern) {
    m_View.SetSelectionSize(sx, sy, &m_SizeCommands, keepPattern);
    return !m_SizeCommands.IsEmpty();
}

// Runs from the tail because each command was made on the state the ones before it had left.
// Without a document the commands are only deleted.
void CViewNumericDialogHost::TakeBackSizePreview() {
    CHoopdeskDoc* document = m_View.GetHoopdeskDoc();
    // Each command reverses on the lists its class works on (the pattern-keeping scale also on
    // the sewing order).
    while (!m_SizeCommands.IsEmpty()) {
        auto* command = static_cast<CEditCmd*>(m_SizeCommands.RemoveTail());
        if (document)
            command->Reverse(*document);
        delete command;
    }
    // Done even when there was no command to reverse. GetNext advances the position inside the
    // cast, so objects that aren't paths are stepped over too.
    for (POSITION pos = m_View.GetSelection().GetHeadPosition(); pos;)
        if (auto* path = dynamic_cast<CEmbPath*>(m_View.GetSelection().GetNext(pos)))
            path->ClearMovedMark(TRUE);
}

BOOL CViewNumericDialogHost::PreviewOffsetOutlines(float distanceMm, int count, int option) {
    CHoopdeskDoc* document = m_View.GetHoopdeskDoc();
    if (!document)
        return FALSE;
    CObList& selection = m_View.GetSelection();
    // Has to be noted before the document's preview runs, since that clears the selection. Only
    // the first selected object is remembered.
    m_pOffsetSource = selection.IsEmpty() ? nullptr : static_cast<CEmbObj*>(selection.GetHead());
    // Outlines made but not kept (the generator stopped short) are not ours to keep either.
    const BOOL made = document->PreviewOffsetOutlines(distanceMm, count, option, m_OffsetCommands, m_OffsetObjects);
    if (!made) {
        while (!m_OffsetObjects.IsEmpty())
            delete static_cast<CEmbObj*>(m_OffsetObjects.RemoveHead());
        return FALSE;
    }
    // The preview shows its outlines selected; the document's preview only clears the selection.
    if (m_View.GetSelection().IsEmpty())
        for (POSITION pos = m_OffsetObjects.GetHeadPosition(); pos;)
            m_View.AddToSelection(static_cast<CEmbObj*>(m_OffsetObjects.GetNext(pos)), FALSE);
    return TRUE;
}

// The order matters: the commands are undone while the outlines still exist, then the selection is
// cleared so that it holds no pointer to them, and only then are they deleted. The outline that
// was selected before comes back last.
void CViewNumericDialogHost::TakeBackOffsetPreview() {
    // Without this exit, the destructor would clear the user's selection even after a size or
    // rotate dialog.
    if (m_OffsetCommands.IsEmpty() && m_OffsetObjects.IsEmpty())
        return;
    CHoopdeskDoc* document = m_View.GetHoopdeskDoc();
    while (!m_OffsetCommands.IsEmpty()) {
        auto* command = static_cast<CEditCmd*>(m_OffsetCommands.RemoveTail());
        if (document)
            command->UndoOnLists(*document);
        delete command;
    }
    m_View.ClearSelection();
    while (!m_OffsetObjects.IsEmpty())
        delete static_cast<CEmbObj*>(m_OffsetObjects.RemoveHead());
    if (m_pOffsetSource)
        m_View.AddToSelection(m_pOffsetSource, FALSE);
}

// On cancel the answer is left untouched. On OK the percentages and the old and new sizes are all
// filled in, whatever the mode.
BOOL CViewNumericDialogHost::RunNumericSizeDialog(CWnd* parent, CNumericSizeAnswer& answer) {
    CNumSetSize dialog(parent, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    answer.percentMode = dialog.m_bPercentMode;
    answer.widthPercent = float(dialog.m_nWidthPercent);
    answer.heightPercent = float(dialog.m_nHeightPercent);
    answer.oldWidth = dialog.m_fInitialWidth;
    answer.oldHeight = dialog.m_fInitialHeight;
    answer.newWidth = dialog.m_fWidth;
    answer.newHeight = dialog.m_fHeight;
    answer.keepProportions = dialog.m_bProportional;
    answer.keepDensity = dialog.m_bPattern;
    return TRUE;
}

// The angle is written on OK only, so a cancelled dialog leaves the caller's value as it was.
BOOL CViewNumericDialogHost::RunNumericRotateDialog(CWnd* parent, int& angle) {
    CNumSetRotate dialog(parent, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    angle = dialog.m_nAngle;
    return TRUE;
}

// The values passed in set the dialog's starting state. Distance, count, direction and mode are
// read back on OK; unit and position only go in.
BOOL CViewNumericDialogHost::RunOffsetDialog(CWnd* parent, COffsetDialogValues& values) {
    COffsetDlg dialog(parent, this);
    dialog.m_dDistance = values.distance;
    dialog.m_nCount = values.count;
    dialog.m_nSide = values.direction;
    dialog.m_nOption = values.mode;
    // Any unit other than 1 is shown as 0.
    dialog.m_nUnit = values.unit == 1 ? 1 : 0;
    dialog.m_ptPosition = values.position;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    values.distance = dialog.m_dDistance;
    values.count = dialog.m_nCount;
    values.direction = dialog.m_nSide;
    values.mode = dialog.m_nOption;
    return TRUE;
}
