// The stamp dialog's host in the editor: its view's unit, current stamp and two stamp tools.
#pragma once

#include "editor/ui/dialogs/stamp/StampDialogHost.h"

// Declares the object through which the stamp dialog reaches one view and its stamp tools, seeing
// no more of them than the host interface.
class CHoopdeskView;
class CStpEditTool;
class CStpSetTool;

class CHoopdeskStampHost : public IStampDialogHost {
public:
    explicit CHoopdeskStampHost(CHoopdeskView& view) : m_View(view) {}

    int Unit() const override;
    void GetPlacingStamp(CTilePat& pattern, int& width, int& height, int& angle) const override;
    void SetPlacingStamp(const CTilePat& pattern, int width, int height, int angle) override;
    void SetPlacingHasPattern(BOOL has) override;
    BOOL GetCurrentStamp(CTilePat& pattern, int& width, int& height, int& angle) const override;
    void ApplyToCurrentStamp(const CTilePat& pattern, int width, int height, int angle) override;
    void AttachDialog(IStampToolDialog* dialog) override;

private:
    // Both lookups can return null, so callers test the result before using it.
    CStpSetTool* SetTool() const;
    CStpEditTool* EditTool() const;

    // Held by reference, not owned: the view must outlive this host.
    CHoopdeskView& m_View;
};
