// A tool that records the calls the view makes on it, after doing what the base does.
#pragma once

#include "editor/view/tools/EmbTool.h"

#include <string>
#include <vector>

// The left button and move handlers run the base first, so anything the base records through this
// object is listed before the event itself. Right button, context menu, key, erase and layout copy
// calls are only noted and do not reach the base.
class CRecordingTool : public CEmbTool {
public:
    using CEmbTool::CEmbTool;
    std::vector<std::string> calls;
    // Filled only by the calls that carry a point, so its indexes do not match those of calls.
    // After a key press and then a left press, calls holds two entries and points one.
    std::vector<CPoint> points;

    void OnLButtonDown(CHoopdeskView* view, UINT flags, CPoint point) override {
        CEmbTool::OnLButtonDown(view, flags, point);
        Note("LButtonDown", point);
    }
    void OnLButtonDblClk(CHoopdeskView* view, UINT flags, CPoint point) override {
        CEmbTool::OnLButtonDblClk(view, flags, point);
        Note("LButtonDblClk", point);
    }
    void OnLButtonUp(CHoopdeskView* view, UINT flags, CPoint point) override {
        CEmbTool::OnLButtonUp(view, flags, point);
        Note("LButtonUp", point);
    }
    void OnMouseMove(CHoopdeskView* view, UINT flags, CPoint point) override {
        CEmbTool::OnMouseMove(view, flags, point);
        Note("MouseMove", point);
    }
    void OnRButtonDown(CHoopdeskView*, UINT, CPoint point) override { Note("RButtonDown", point); }
    void OnRButtonUp(CHoopdeskView*, UINT, CPoint point) override { Note("RButtonUp", point); }
    void OnContextMenu(CHoopdeskView*, CWnd*, CPoint point) override { Note("ContextMenu", point); }
    void OnKeyDown(CHoopdeskView*, UINT key, UINT, UINT) override { calls.push_back("KeyDown " + std::to_string(key)); }
    void OnKeyUp(CHoopdeskView*, UINT key, UINT, UINT) override { calls.push_back("KeyUp " + std::to_string(key)); }
    void EraseFeedback(CHoopdeskView*) override { calls.push_back("EraseFeedback"); }
    void StartLayoutCopy(CHoopdeskView*, int kind) override { calls.push_back("StartLayoutCopy " + std::to_string(kind)); }

    // Compares the whole text, so a key needs its code: "KeyDown 13" is found where "KeyDown"
    // alone is not. Order and repeats must be read from calls itself.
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
