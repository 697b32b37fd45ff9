// A tool that records the calls the view makes on it, after doing what the base does.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include <string>
#include <vector>

// Passes left-button and move events to the base tool first and records them afterwards, so a
// recorded call means that the base has finished with it. The right button, the context menu, the
// keys and the remaining calls are recorded only and have no other effect. Mouse events add their
// point to a second list, which the other calls do not, so the two lists run in step only while no
// such call is mixed in.
class CRecordingTool : public CEmbTool {
public:
    using CEmbTool::CEmbTool;
    std::vector<std::string> calls;
    std::vector<CPoint> points;

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override {
        CEmbTool::OnLButtonDown(view, flags, point);
        Note("LButtonDown", point);
    }
    void OnLButtonDblClk(IToolView* view, UINT flags, CPoint point) override {
        CEmbTool::OnLButtonDblClk(view, flags, point);
        Note("LButtonDblClk", point);
    }
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override {
        CEmbTool::OnLButtonUp(view, flags, point);
        Note("LButtonUp", point);
    }
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override {
        CEmbTool::OnMouseMove(view, flags, point);
        Note("MouseMove", point);
    }
    void OnRButtonDown(IToolView*, UINT, CPoint point) override { Note("RButtonDown", point); }
    void OnRButtonUp(IToolView*, UINT, CPoint point) override { Note("RButtonUp", point); }
    void OnContextMenu(IToolView*, CWnd*, CPoint point) override { Note("ContextMenu", point); }
    void OnKeyDown(IToolView*, UINT key, UINT, UINT) override { calls.push_back("KeyDown " + std::to_string(key)); }
    void OnKeyUp(IToolView*, UINT key, UINT, UINT) override { calls.push_back("KeyUp " + std::to_string(key)); }
    void EraseFeedback(IToolView*) override { calls.push_back("EraseFeedback"); }
    void StartLayoutCopy(IToolView*, int kind) override { calls.push_back("StartLayoutCopy " + std::to_string(kind)); }

    // Compares the whole text, arguments included: a key-down of Enter is found as "KeyDown 13",
    // not as "KeyDown".
    bool Called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }

private:
    void Note(const char* call, CPoint point) {
        calls.push_back(call);
        points.push_back(point);
    }
};
