// The editor as the colour tab sees it: a fake host for the tab's model and window tests.
#pragma once

#include "editor/model/attrrules/colours/ColorTabSelection.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// What the tab reads is set in the fields; what it did is logged.
class FakeColorTabHost : public IColorTabHost {
public:
    ColorTabTool tool;
    ColorTabDefaults defaults;
    BOOL viewSelection = FALSE;
    // The kinds are independent here: closed outlines do not imply outlines, so a test lists each
    // kind that is to hold.
    std::set<ColorTabObjects> all;
    BOOL cutLine = FALSE;
    BOOL standardFonts = TRUE;
    std::map<ColorTabPart, std::vector<int>> partColors;
    std::map<ColorTabSew, BOOL> sew; // missing: differs
    BOOL orderExists = FALSE;
    int orderMask = 0;
    BOOL orderCutLine = FALSE;
    std::vector<int> orderColors;
    std::vector<ColorTabOrderElement> sewingOrder;
    BOOL partSelection = FALSE;
    std::vector<std::string> log;

    ColorTabTool GetTool() override { return tool; }
    ColorTabDefaults GetDefaults() override { return defaults; }
    BOOL ViewHasSelection() override { return viewSelection; }
    BOOL SelectionIsAll(ColorTabObjects kind) override { return all.count(kind) ? TRUE : FALSE; }
    BOOL SelectionHasCutLine() override { return cutLine; }
    BOOL SelectionUsesStandardFonts(BOOL) override { return standardFonts; }
    // operator[] adds an empty list for a part the test did not set, so such a part reads as
    // having no colours.
    void GetSelectionPartColors(ColorTabPart part, std::vector<int>& ids) override { ids = partColors[part]; }
    BOOL GetSelectionSew(ColorTabSew which, BOOL& on) override {
        const auto it = sew.find(which);
        // Without an entry the answer is FALSE and on keeps the caller's value, which stands for
        // objects that disagree. An entry of FALSE is different: it returns TRUE with on set to
        // FALSE.
        if (it == sew.end())
            return FALSE;
        on = it->second;
        return TRUE;
    }
    BOOL SewingOrderExists() override { return orderExists; }
    int GetSewingOrderPartMask() override { return orderMask; }
    BOOL SewingOrderHasCutLine() override { return orderCutLine; }
    void GetSewingOrderColors(std::vector<int>& ids) override { ids = orderColors; }
    // The edit is logged by its enum number and changes no field, so orderColors still gives the
    // old ids afterwards.
    void ApplySewingOrderEdit(ColorTabOrderEdit edit, int id) override {
        log.push_back("edit " + std::to_string(int(edit)) + " " + std::to_string(id));
    }
    void AfterSewingOrderEdit(int id) override { log.push_back("after " + std::to_string(id)); }
    void GetSewingOrder(std::vector<ColorTabOrderElement>& elements) override { elements = sewingOrder; }
    BOOL ViewHasPartSelection() override { return partSelection; }
    void ApplyThreadColor(int part, int id) override {
        log.push_back("apply " + std::to_string(part) + " " + std::to_string(id));
    }
    void SetCurrentPartColor(int bit, int id, BOOL alone) override {
        // The suffix tells a part selected by itself from one among several: "current 2 210 alone"
        // against "current 2 210".
        log.push_back("current " + std::to_string(bit) + " " + std::to_string(id) + (alone ? " alone" : ""));
    }
    void RefreshSewAttrPane(BOOL first, BOOL second) override {
        // BOOL is an int, so TRUE is logged as 1 and FALSE as 0.
        log.push_back("refresh " + std::to_string(first) + " " + std::to_string(second));
    }
    void InvalidateViewSelection() override { log.push_back("invalidate"); }
};

