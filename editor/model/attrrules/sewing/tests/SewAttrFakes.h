// Fakes of what the sewing-attribute pane reaches: the document's defaults, a selection, the
// host, the pane's window with a clock of the test's own, and the attribute view.
#pragma once

#include "editor/model/attrrules/sewing/SewAttrPaneCore.h"

#include "platform/ui/windows/Wnd.h"

#include <map>
#include <string>
#include <vector>

// Defaults by key, starting at the table's document defaults.
class CFakeDefaults : public ISewAttrDefaults {
public:
    CFakeDefaults();
    int GetNumber(const AttrSetKey& key) const override;
    void SetNumber(const AttrSetKey& key, int value) override { numbers[&Metric(key)] = value; }
    CTilePat GetPattern(const AttrSetKey& key) const override;
    void SetPattern(const AttrSetKey& key, const CTilePat& pattern) override { patterns[&key] = pattern; }
    CGradPat GetGradation() const override { return gradation; }
    void SetGradation(const CGradPat& g) override { gradation = g; }
    CFeatherPat GetWordList(const AttrSetKey& key) const override;
    void SetWordList(const AttrSetKey& key, const CFeatherPat& list) override { wordLists[&key] = list; }
    int GetRegionColor(BOOL second) const override { return second ? regionColor2 : regionColor; }
    void SetRegionColor(BOOL second, int color) override { (second ? regionColor2 : regionColor) = color; }
    SewAttrDefaultKinds GetKinds() const override { return kinds; }
    void LoadSet(int index) override { loadedSets.push_back(index); }

    int Number(const char* key) const;
    void SetNumber(const char* key, int value);
    // The metric key of a density's pair for the other edition names the same value.
    static const AttrSetKey& Metric(const AttrSetKey& key);

    std::map<const AttrSetKey*, int> numbers;
    std::map<const AttrSetKey*, CTilePat> patterns;
    std::map<const AttrSetKey*, CFeatherPat> wordLists;
    CGradPat gradation;
    int regionColor = 103;
    int regionColor2 = 104;
    SewAttrDefaultKinds kinds;
    std::vector<int> loadedSets;
};

// One source of selected objects. Records are combined as the view's queries combine them.
class CFakeSelection : public ISewAttrSelection {
public:
    BOOL HasSelection() override { return selected; }
    void GetSelectedObjects(std::vector<SewAttrObjectKinds>& out) override { out = objects; }
    BOOL IsLayoutCopyShown() override { return layoutCopy; }
    int GetSelectedPartMask() override { return partMask; }
    BOOL GetCommonSewKind(BOOL line, int* kind) override;
    BOOL GetSelectionPathRegionColor(int* color) override;
    void GetSelectionPathSewAttrs(SewAttrPathCommon& common) override;
    void GetSelectionPunchSewAttrs(SewAttrPunchCommon& common) override;
    void GetSelectionTextSewAttrs(SewAttrTextCommon& common) override;
    BOOL HasDirectionPointLimitOutline() override { return largeOutline; }
    void ApplySewAttrsToPaths(const SewAttrPathPairs& pairs) override;
    void ApplySewAttrsToPunch(const SewAttrPunchPairs& pairs) override;
    void ApplySewAttrsToTexts(const SewAttrTextPairs& pairs) override;
    CRect GetSelectionDeviceRect() override { return deviceRect; }
    void AfterApply() override { calls.push_back("AfterApply"); }

    BOOL selected = FALSE;
    std::vector<SewAttrObjectKinds> objects;
    BOOL layoutCopy = FALSE;
    int partMask = 0;
    BOOL lineKindValid = FALSE, regionKindValid = FALSE;
    int lineKind = 0, regionKind = 0;
    std::vector<CPathAttributes> paths;
    std::vector<int> regionColors;
    std::vector<CPunchAttributes> punches;
    std::vector<CPathAttributes> texts;
    BOOL largeOutline = FALSE;
    CRect deviceRect;
    // One entry per undo step handed over.
    std::vector<std::string> calls;
    std::vector<SewAttrPathPairs> pathSteps;
    std::vector<SewAttrPunchPairs> punchSteps;
    std::vector<SewAttrTextPairs> textSteps;
};

class CFakeHost : public ISewAttrPaneHost {
public:
    ISewAttrDefaults* GetDefaults() override { return defaults; }
    ISewAttrSelection* GetViewSelection() override { return view; }
    ISewAttrSelection* GetWindowSelection() override { return window; }
    SewAttrContextFlags GetContextFlags() override { return flags; }
    int GetViewUnit() override { return unit; }
    int GetLanguageID() override { return language; }
    void SetViewSharpCornerType(int type) override { sharpCorners.push_back(type); }
    void InvalidateView(BOOL, const RECT*) override { ++invalidations; }
    void UpdateRegionSewControlsFromSelection(BOOL off) override { regionControls.push_back(off); }
    void SetFocusToView() override { ++focusToView; }
    void ClearSelectionAndRefresh() override { ++selectionClears; }
    COLORREF GetPaneBackColor() override { return RGB(240, 240, 240); }
    void ShowMessage(UINT id) override { messages.push_back(id); }
    CString LoadString(UINT id) override {
        const auto it = strings.find(id);
        return it != strings.end() ? it->second
               : id == 1764        ? CString("Standard")
                                   : CString(std::to_string(id));
    }
    int GetProfileInt(LPCTSTR section, LPCTSTR entry, int def) override;
    void WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) override;
    CString GetProfileString(LPCTSTR section, LPCTSTR entry) override;
    void WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override;
    CString GetInstallFolder() override { return installFolder; }
    CString GetUserDataFolder() override { return userFolder; }

    ISewAttrDefaults* defaults = nullptr;
    ISewAttrSelection* view = nullptr;
    ISewAttrSelection* window = nullptr;
    SewAttrContextFlags flags;
    int unit = 0;
    int language = 1033;
    std::vector<int> sharpCorners;
    int invalidations = 0;
    std::vector<BOOL> regionControls;
    int focusToView = 0;
    int selectionClears = 0;
    std::vector<UINT> messages;
    std::map<std::string, std::string> profile; // "section/entry"
    CString installFolder, userFolder;
    std::map<UINT, CString> strings;
};

// The pane's window with a clock of the test's own: timers fire when the test lets time pass.
class CFakeWindow : public ISewAttrPaneWindow {
public:
    UINT_PTR StartTimer(UINT_PTR id, UINT ms) override {
        timers[id] = now + ms;
        return id;
    }
    void StopTimer(UINT_PTR id) override { timers.erase(id); }
    void RepaintNow() override { ++repaints; }
    void InvalidatePane() override { ++invalidations; }
    BOOL HasFocusInside() override { return focusInside; }
    // Lets ms pass, firing the timers that come due on the way.
    void Advance(CSewAttrPaneCore& pane, long ms);

    long now = 0;
    std::map<UINT_PTR, long> timers;
    int repaints = 0;
    int invalidations = 0;
    BOOL focusInside = FALSE;
};

// The attribute view: keeps what is pushed and gives it back, as the panels would.
class CFakePanels : public ISewAttrPanels {
public:
    void PushMeasure(SewAttrField f, float display, int* defined) override;
    void PushNumber(SewAttrField f, int value, int* defined) override;
    void PushMotifUses(int use1, int* defined1, int use2, int* defined2) override;
    void PushTilePat(SewAttrField f, const CTilePat& pattern, int* defined) override;
    void PushFeatherPat(SewAttrField f, const CFeatherPat& pattern, int* defined) override;
    void PushGradPat(const CGradPat& gradation, int* defined) override;
    void SetLineKind(int code) override { lineKind = code; }
    void SetRegionKind(int code) override { regionKind = code; }
    void UpdateLayout() override { ++layouts; }
    float PullMeasure(SewAttrField f) override { return measures[f]; }
    int PullNumber(SewAttrField f, int) override { return numbers[f]; }
    CTilePat PullTilePat(SewAttrField f) override { return tilePats[f]; }
    CFeatherPat PullFeatherPat(SewAttrField f) override { return featherPats[f]; }
    CGradPat PullGradPat() override { return gradation; }
    BOOL ExchangeData() override { return exchangeSucceeds; }
    void SetInchUnit(BOOL inch) override { this->inch = inch; }
    void SetExpertMode(BOOL expert) override { this->expert = expert; }
    void UpdateFillEnabling() override { ++fillEnablings; }
    void OnGradationChanged() override {}
    void SetDirectionType(int type) override { numbers[SewAttrField::RegionDirectionType] = type; }
    CWnd* GetWindow() override { return !hasWindow ? nullptr : window ? window : &stub; }
    void SetRedraw(BOOL) override {}
    void RedrawNow() override {}
    int GetScrollPosition() override { return scroll; }
    void SetScrollPosition(int position) override { scroll = position; }

    // A user's edit: the value and its defined flag set, as a panel does.
    void Edit(SewAttrField f, float display);
    void EditNumber(SewAttrField f, int value);

    std::map<SewAttrField, float> measures;
    std::map<SewAttrField, int> numbers;
    std::map<SewAttrField, CTilePat> tilePats;
    std::map<SewAttrField, CFeatherPat> featherPats;
    CGradPat gradation;
    std::map<SewAttrField, int*> definedFlags;
    std::vector<SewAttrField> pushOrder;
    int lineKind = -1, regionKind = -1, layouts = 0, fillEnablings = 0, scroll = 0;
    BOOL inch = FALSE, expert = FALSE, exchangeSucceeds = TRUE, hasWindow = TRUE;
    // The view's window: a real one in window tests, else an object without a window.
    CWnd* window = nullptr;
    CWnd stub;
};

// A pane over the fakes: defaults, a view selection and a sewing-order-window selection.
struct PaneRig {
    PaneRig() {
        host.defaults = &defaults;
        host.view = &view;
        host.window = &window;
    }
    CFakeDefaults defaults;
    CFakeSelection view;
    CFakeSelection window;
    CFakeHost host;
    CFakeWindow paneWindow;
    CSewAttrPaneCore pane{host, paneWindow};
};

// A straight line pattern of one piece from (x0, y0) to (x1, y1).
CTilePat LinePattern(int x0, int y0, int x1, int y1, WORD size = 500);
