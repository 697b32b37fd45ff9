// CWindowlessObjectHost: the services of the frame, the view and the tools as a design without a
// window sees them (nothing shown, nothing selected, one design unit per pixel). Programs and
// tools that load or sew designs headless derive from it and supply only the document's and the
// application's services.
#pragma once

#include "editor/objects/base/ObjectHost.h"

class CWindowlessObjectHost : public CObjectHost {
public:
    void SetPointEditResult(int) override {}
    BOOL IsMultiNeedleHoop() const override { return FALSE; }
    BOOL IsDesignTurned90() const override { return FALSE; }
    BOOL IsDividerMessageSuppressed() const override { return TRUE; }
    void Beep() override {}
    void ShowMessage(UINT) override {}

    void SetStatusText(UINT) override {}
    void OnSelectionChanged() override {}
    void BackToSelect() override {}
    void SetProgressSource(int) override {}
    LONG_PTR SendProgressMessage(DWORD, DWORD, DWORD) override { return 0; }
    // No window to keep alive: the wait is all there is.
    void WaitWhileWorking(const std::function<bool()>& finished) override {
        while (!finished()) {
        }
    }

    void LogicalToDevicePoint(CPoint&) const override {}
    void DeviceToLogicalPoint(CPoint&) const override {}
    void InvalidateObject(CEmbObj*) override {}
    int GetDisplayMode() const override { return 0; }
    void SetDisplayMode(int) override {}
    void InvalidateView() override {}
    void DrawMarkBitmap(UINT, int, int) override {}
    void GetViewZoom(int& horizontal, int& vertical) const override { horizontal = vertical = 100; }
    int GetMinimumZoom() const override { return 10; }
    CEmbObj* GetFirstSelected() const override { return nullptr; }
    void ClearSelection() override {}
    void SelectObjectOrGroup(CEmbObj*) override {}
    void UpdateSewingOrderWindow(BOOL, BOOL) override {}
    void RefreshThreadColorTab() override {}

    int GetCurrentTool() const override { return 0; }
};
