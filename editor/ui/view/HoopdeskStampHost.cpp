// The stamp dialog's host in the editor.
#include "editor/ui/view/HoopdeskStampHost.h"

#include "editor/ui/view/HoopdeskView.h"
#include "editor/ui/view/tools/StampTool.h"

// Passes the stamp dialog's requests on to the view's two stamp tools: the values for placing go
// to the set tool, those of the current stamp to the edit tool. Each call looks its tool up again
// in the view's registry, and a tool that is absent or of another type makes the request a no-op.
CStpSetTool* CHoopdeskStampHost::SetTool() const {
    return dynamic_cast<CStpSetTool*>(m_View.Tools().Find(TOOL_STAMP_SET));
}

CStpEditTool* CHoopdeskStampHost::EditTool() const {
    return dynamic_cast<CStpEditTool*>(m_View.Tools().Find(TOOL_STAMP_EDIT));
}

// Folds every non-zero unit of the view into 1.
int CHoopdeskStampHost::Unit() const {
    return m_View.GetUnit() == 0 ? 0 : 1;
}

// Without the set tool the arguments keep what the caller put in them.
void CHoopdeskStampHost::GetPlacingStamp(CTilePat& pattern, int& width, int& height, int& angle) const {
    if (CStpSetTool* tool = SetTool())
        tool->GetStampParams(pattern, width, height, angle);
}

void CHoopdeskStampHost::SetPlacingStamp(const CTilePat& pattern, int width, int height, int angle) {
    if (CStpSetTool* tool = SetTool())
        tool->SetStampParams(pattern, width, height, angle);
}

void CHoopdeskStampHost::SetPlacingHasPattern(BOOL has) {
    if (CStpSetTool* tool = SetTool())
        tool->SetHasPattern(has);
}

// Without the edit tool the pattern is reset and FALSE returned, while width, height and angle
// stay as passed in.
BOOL CHoopdeskStampHost::GetCurrentStamp(CTilePat& pattern, int& width, int& height, int& angle) const {
    if (CStpEditTool* tool = EditTool())
        return tool->GetStampParams(&m_View, pattern, width, height, angle);
    pattern = CTilePat();
    return FALSE;
}

void CHoopdeskStampHost::ApplyToCurrentStamp(const CTilePat& pattern, int width, int height, int angle) {
    if (CStpEditTool* tool = EditTool())
        tool->SetStampParams(&m_View, pattern, width, height, angle);
}

// Both tools get the same pointer, so one call with null detaches the dialog from both.
void CHoopdeskStampHost::AttachDialog(IStampToolDialog* dialog) {
    if (CStpSetTool* tool = SetTool())
        tool->m_pDialog = dialog;
    if (CStpEditTool* tool = EditTool())
        tool->m_pDialog = dialog;
    // The pattern's preview in the view is drawn again without the dialog's values.
    if (!dialog)
        m_View.MarkPictureStale();
}
