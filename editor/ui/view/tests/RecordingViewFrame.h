// The frame seam of the view's tests: every call is recorded by name (with its arguments where
// they matter), the profile is a map the test may fill before the view is made, and the frame's
// state (its mode, its windows) is set by the test.
#pragma once

#include "editor/model/print/sewingorder/PartChanges.h"
#include "editor/model/print/sewingorder/SelectedParts.h"
#include "editor/ui/parts/ViewFrame.h"

#include "platform/core/collections/TypedLists.h"

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Queries are answered from plain fields, and commands are appended to one list of strings, so
// their order across different calls can be checked. Some commands also change the field behind a
// later query, as the pane, the realistic options, the simulator and the profile do. Dialogs copy
// a prepared answer out when they are set to succeed, and some keep what they were asked with. The
// sewing-order mask and kind commands are worked out by the model's own functions from a selection
// that the test fills in.
class CRecordingViewFrame : public IViewFrame {
public:
    // ---- what the test sets
    std::map<std::string, int> profile;
    int frameMode = 0;
    BOOL hasSimulator = FALSE;
    BOOL simulatorActive = FALSE;
    // Not only an input: pausing clears it and resuming sets it.
    BOOL simulatorPlaying = FALSE;
    BOOL hasSewingOrderWindow = FALSE;
    // Any nonzero value replaces the mask computed from the selection, and it also decides whether
    // GetSewingOrderSelectedPartsRect succeeds.
    int sewingOrderPartMask = 0;
    CRect sewingOrderPartsRect;
    BOOL hasRealisticOptions = FALSE;
    BOOL hasGridEdit = FALSE;
    // Handed out even while hasGridEdit is FALSE, so a caller must go by the returned flag.
    int gridEditValue = 0;
    int printType = 0;
    int printActualSize = 1;
    BOOL curveOpen = FALSE;
    // The parts of the sewing-order window's selected frames.
    CSewOrderList sewingOrderSelection;
    // The answers of the view's command dialogs: OK/Cancel boxes, the pane, the stamp dialog,
    // the three template dialogs (each a queue of results, then cancel), the simulator's busy flag.
    BOOL askAnswer = FALSE;
    BOOL sewingOrderPaneVisible = FALSE;
    BOOL stampDialogValid = TRUE;
    // What MinimizeFrame reports; neither minimising nor restoring changes it.
    BOOL frameMaximized = FALSE;
    // Each run of a dialog uses up the first entry of its own queue, see NextResult.
    std::vector<int> templateSelectResults, templateTextResults, templateOutputResults;
    CString templatePath;
    BOOL templateOpens = TRUE;
    // Set by the test alone; SetSimulatorBusy does not touch it.
    BOOL simulatorBusy = FALSE;
    // What the view handed the simulator.
    std::vector<CSew> playList;
    std::vector<int> partStarts;
    std::vector<CObject*> simulatedObjects;
    CRect simulatedRect{0, 0, 0, 0};
    BOOL simulateByParts = FALSE;
    BOOL simulateHasData = FALSE;

    // ---- what the view did
    std::vector<std::string> calls;
    // Holds just what was written since the last Forget, while profile keeps the values for later
    // reads.
    std::map<std::string, int> writes;
    int beeps = 0;
    // The ids from messages and from questions share this list, in the order they came up.
    std::vector<UINT> messages;
    std::vector<CString> statusTexts;
    // The context menus tracked: the menu and the positions taken out.
    std::vector<std::pair<UINT, std::vector<UINT>>> contextMenus;

    // Matches the full string with its arguments, so "RefreshPanes 3" does not count a call with
    // another mask.
    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    bool Called(const std::string& call) const { return Count(call) > 0; }
    // Clears the running records but not the settings, the profile or the simulator's data. The
    // text writes, the opened files and the values the dialogs were asked with stay too.
    void Forget() {
        calls.clear();
        writes.clear();
        beeps = 0;
        messages.clear();
        statusTexts.clear();
        contextMenus.clear();
    }

    // A key that was neither set by the test nor written earlier gives the caller's default.
    int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) override {
        const auto it = profile.find(Key(section, key));
        return it == profile.end() ? defaultValue : it->second;
    }
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override {
        // Stored for reading back as well as noted as a write, so a later GetProfileInt returns
        // the new value.
        profile[Key(section, key)] = value;
        writes[Key(section, key)] = value;
    }
    // Joins the two with a slash, so section "A" and key "B" give "A/B"; tests must fill the maps
    // with keys of this form. Neither pointer may be null.
    static std::string Key(LPCTSTR section, LPCTSTR key) { return std::string(section) + "/" + key; }
    static std::string Key(LPCTSTR key) { return Key("Hoopdesk", key); }

    int GetPrintType() override { return printType; }
    int GetPrintActualSize() override { return printActualSize; }
    void Beep() override { ++beeps; }
    // Goes to messages only, so its place among the other calls is not recorded, unlike that of
    // PostMessageBox.
    void ShowMessage(UINT id) override { messages.push_back(id); }
    void PostMessageBox(UINT id) override { messages.push_back(id); calls.push_back("PostMessageBox " + std::to_string(id)); }
    // Adds two ids but a single call, which keeps the pair together and in order.
    void ShowMessages(UINT first, UINT second) override {
        messages.push_back(first);
        messages.push_back(second);
        calls.push_back("ShowMessages " + std::to_string(first) + " " + std::to_string(second));
    }

    int GetFrameMode() override { return frameMode; }
    int RefreshZoomDisplay(BOOL) override { calls.push_back("RefreshZoomDisplay"); return 0; }
    void ShowTextAttrPane() override { calls.push_back("ShowTextAttrPane"); }
    // The placement flag shows only as a suffix: a placed input of kind 1 at (10, 20) reads
    // "StartTextInput 10 20 kind 1 placed".
    void StartTextInput(CPoint at, int kind, BOOL placement) override {
        calls.push_back("StartTextInput " + std::to_string(at.x) + " " + std::to_string(at.y) + " kind " +
                        std::to_string(kind) + (placement ? " placed" : ""));
    }
    void StartMonogramInput(CPoint at) override {
        calls.push_back("StartMonogramInput " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    // Reports success without showing a menu; the removed positions are copied, and the point is
    // ignored.
    BOOL TrackContextMenu(UINT menuId, const std::vector<UINT>& removed, CPoint) override {
        contextMenus.emplace_back(menuId, removed);
        calls.push_back("TrackContextMenu " + std::to_string(menuId));
        return TRUE;
    }
    void SetStatusText(const CString& text) override { statusTexts.push_back(text); calls.push_back("SetStatusText"); }
    void OnSelectionChanged() override { calls.push_back("OnSelectionChanged"); }
    void UpdateRibbonContext() override { calls.push_back("UpdateRibbonContext"); }
    void RefreshPanes(int mask) override { calls.push_back("RefreshPanes " + std::to_string(mask)); }
    void SetUnit(int unit) override { calls.push_back("SetUnit " + std::to_string(unit)); }
    void RefreshAfterDocumentChange() override { calls.push_back("RefreshAfterDocumentChange"); }
    void BackToSelect() override { calls.push_back("BackToSelect"); }
    BOOL GetCurveOpen() override { return curveOpen; }
    void ShowCurveMode(int mode, BOOL open) override {
        calls.push_back("ShowCurveMode " + std::to_string(mode) + (open ? " open" : " closed"));
    }
    void SetNewObjectKind(int kind) override { calls.push_back("SetNewObjectKind " + std::to_string(kind)); }
    void ShowPunchMode(int mode) override { calls.push_back("ShowPunchMode " + std::to_string(mode)); }
    void EnableImportControls(BOOL enable) override {
        calls.push_back(std::string("EnableImportControls ") + (enable ? "1" : "0"));
    }
    void ShowGridInterval(int interval, BOOL metric) override {
        calls.push_back("ShowGridInterval " + std::to_string(interval) + (metric ? " mm" : " in"));
    }
    BOOL GetGridIntervalEdit(int& interval) override {
        interval = gridEditValue;
        return hasGridEdit;
    }
    BOOL HasRealisticOptions() override { return hasRealisticOptions; }
    // Sets the flag that HasRealisticOptions answers with, so the view sees the window as open
    // from now on. The three arguments are not kept.
    void OpenRealisticOptions(int, int, int) override {
        hasRealisticOptions = TRUE;
        calls.push_back("OpenRealisticOptions");
    }
    void CloseRealisticOptions() override {
        hasRealisticOptions = FALSE;
        calls.push_back("CloseRealisticOptions");
    }
    BOOL HasSimulator() override { return hasSimulator; }
    BOOL IsSimulatorActive() override { return simulatorActive; }
    void StopStitchSimulation(BOOL keep) override { calls.push_back(keep ? "StopStitchSimulation keep" : "StopStitchSimulation"); }
    // Returns whether it was playing before the call, so a caller can tell if it has to resume. A
    // second pause in a row returns FALSE.
    BOOL PauseStitchSimulation() override {
        calls.push_back("PauseStitchSimulation");
        const BOOL was = simulatorPlaying;
        simulatorPlaying = FALSE;
        return was;
    }
    // Starts playing whatever the state was before, even without an earlier pause.
    void ResumeStitchSimulation() override {
        calls.push_back("ResumeStitchSimulation");
        simulatorPlaying = TRUE;
    }
    void DrawSimulationIntoView(CDC*) override { calls.push_back("DrawSimulationIntoView"); }
    void DrawSimulationOverlay(CDC*) override { calls.push_back("DrawSimulationOverlay"); }
    void HandleSimulatorKey(UINT key, UINT, UINT) override { calls.push_back("HandleSimulatorKey " + std::to_string(key)); }
    // Only the switch to busy is recorded; the matching FALSE leaves no trace in calls.
    void SetSimulatorBusy(BOOL busy) override { if (busy) calls.push_back("SetSimulatorBusy"); }
    BOOL HasSewingOrderWindow() override { return hasSewingOrderWindow; }
    // Without a mask of its own, the window's answers come from its selected parts by the window's
    // own rules.
    int GetSewingOrderSelectedPartMask(BOOL all) override {
        if (sewingOrderPartMask)
            return sewingOrderPartMask;
        // Has to live until the call below returns, because the selection passed on points into
        // it.
        const SelectedRecords records(sewingOrderSelection);
        return ::GetSelectedPartMask(records.selection, all);
    }
    void AppendSewingOrderKindCommands(SewOrderKindOperation operation, int kind, CObList& step) override {
        calls.push_back("AppendSewingOrderKindCommands");
        // Built from the selection alone; a mask set by the test plays no part here.
        const SelectedRecords records(sewingOrderSelection);
        // The call needs this list, but its content is dropped on return. A CObList does not
        // delete the objects it points to.
        CObList objects;
        ::AppendKindCommands(records.selection, operation, kind, step, objects);
    }
    // The window's records over copies of the selected elements.
    struct SelectedRecords {
        // Works in two passes: first all elements are copied, then a record is made for each copy
        // and its address put in the selection. The pointers hold only as long as this struct
        // does.
        explicit SelectedRecords(const CSewOrderList& parts) {
            for (POSITION pos = parts.GetHeadPosition(); pos;) {
                // GetAt reads without moving, and GetNext then advances pos, which becomes null
                // after the last element and ends the loop.
                elements.push_back(parts.GetAt(pos));
                parts.GetNext(pos);
            }
            for (CSewOrderElement& element : elements) {
                records.push_back(std::make_unique<SewOrderData>());
                records.back()->element = &element;
                selection.push_back(records.back().get());
            }
        }
        // A list keeps its elements in place, so the addresses stored in the records stay valid.
        std::list<CSewOrderElement> elements;
        // The records are held by pointer, so growing this vector moves the pointers and not the
        // records that the selection refers to.
        std::vector<std::unique_ptr<SewOrderData>> records;
        SewOrderSelection selection;
    };
    BOOL GetSewingOrderSelectedPartsRect(CRect& rect) override {
        // The rectangle is filled in either way, but success hangs on the mask, so a test that
        // sets only the selection gets FALSE here.
        rect = sewingOrderPartsRect;
        return sewingOrderPartMask != 0;
    }
    void RedrawSewingOrderFrames() override { calls.push_back("RedrawSewingOrderFrames"); }
    void DrawTextInputPreview(CDC*) override { calls.push_back("DrawTextInputPreview"); }
    void DeselectSewingOrderFrames(BOOL notify) override {
        calls.push_back(notify ? "DeselectSewingOrderFrames notify" : "DeselectSewingOrderFrames");
    }
    void ClearSewingOrderSelection() override { calls.push_back("ClearSewingOrderSelection"); }
    void UpdateSewingOrderVisibility() override { calls.push_back("UpdateSewingOrderVisibility"); }
    void RebuildSewingOrderWindow(BOOL keep) override { calls.push_back(keep ? "RebuildSewingOrderWindow keep" : "RebuildSewingOrderWindow"); }
    // Appends to the caller's list without emptying it first.
    void GetSewingOrderSelection(CSewOrderList& parts) override {
        for (POSITION pos = sewingOrderSelection.GetHeadPosition(); pos;)
            parts.AddTail(sewingOrderSelection.GetNext(pos));
    }
    void UpdateThreadColorApplyButton() override { calls.push_back("UpdateThreadColorApplyButton"); }
    void UpdateReferenceVisibleArea() override { calls.push_back("UpdateReferenceVisibleArea"); }
    void RedrawReferenceDesign() override { calls.push_back("RedrawReferenceDesign"); }
    // Each ruler adds its own letter: both give "RedrawRulers h v", and neither gives the bare
    // name.
    void RedrawRulers(BOOL horizontal, BOOL vertical) override {
        calls.push_back(std::string("RedrawRulers") + (horizontal ? " h" : "") + (vertical ? " v" : ""));
    }
    void UpdateRulerCursor(int x, int y, int slot) override {
        calls.push_back("UpdateRulerCursor " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(slot));
    }
    BOOL CloseStampDialog() override { calls.push_back("CloseStampDialog"); return TRUE; }
    void RefreshStampDialog() override { calls.push_back("RefreshStampDialog"); }
    void SetProgressKind(int kind) override { calls.push_back("SetProgressKind " + std::to_string(kind)); }
    void SendProgressMessage(UINT message, int wParam, int lParam) override {
        calls.push_back("SendProgressMessage " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                        std::to_string(lParam));
    }

    // Noted in messages but not in calls; every question gets the same answer until the test
    // changes it.
    BOOL AskOkCancel(UINT id) override {
        messages.push_back(id);
        return askAnswer;
    }
    BOOL IsSewingOrderPaneVisible() override { return sewingOrderPaneVisible; }
    // Showing and hiding are recorded under two different names, and the new state answers
    // IsSewingOrderPaneVisible.
    void ShowSewingOrderPane(BOOL show) override {
        sewingOrderPaneVisible = show;
        calls.push_back(show ? "ShowSewingOrderPane" : "HideSewingOrderPane");
    }
    BOOL ValidateStampDialog() override { return stampDialogValid; }
    void RunDesignPropertyDialog() override { calls.push_back("RunDesignPropertyDialog"); }
    void RunDividedDesignDialog(int first, int count) override {
        calls.push_back("RunDividedDesignDialog " + std::to_string(first) + " " + std::to_string(count));
    }
    void RunNameDropListDialog() override { calls.push_back("RunNameDropListDialog"); }
    // The result is meant for RestoreFrame, whose recorded text shows whether the caller passed it
    // on.
    BOOL MinimizeFrame() override {
        calls.push_back("MinimizeFrame");
        return frameMaximized;
    }
    void RestoreFrame(BOOL maximized) override { calls.push_back(maximized ? "RestoreFrame maximized" : "RestoreFrame"); }
    // Takes results from the front. With {1, 1} queued, the first two runs return 1 and the third
    // returns 2, so a loop over the dialogs ends by itself once the queue is empty.
    static int NextResult(std::vector<int>& results) {
        if (results.empty())
            return 2; // cancel
        const int result = results.front();
        results.erase(results.begin());
        return result;
    }
    int RunTemplateSelectDialog(int unit, CString& path, int* values) override {
        calls.push_back("TemplateSelect " + std::to_string(unit));
        // The path and the four values are filled in even when the result is cancel.
        path = templatePath;
        for (int i = 0; i < 4; ++i)
            values[i] = i + 1;
        return NextResult(templateSelectResults);
    }
    int RunTemplateTextDialog(const CString&, const int* values) override {
        // Only the sum is recorded. The select dialog hands out 1, 2, 3 and 4, so "TemplateText
        // 10" shows that the values were passed on, though not in which order.
        calls.push_back("TemplateText " + std::to_string(values[0] + values[1] + values[2] + values[3]));
        return NextResult(templateTextResults);
    }
    int RunTemplateOutputDialog(const CString&) override {
        calls.push_back("TemplateOutput");
        return NextResult(templateOutputResults);
    }
    BOOL OpenTemplateDocument(const CString& path) override {
        calls.push_back("OpenTemplateDocument");
        // Succeeds only for the very path the select dialog gave out. An empty path fails even
        // when templatePath is empty too.
        return !path.IsEmpty() && path == templatePath && templateOpens;
    }
    void NewEmptyDesign() override { calls.push_back("NewEmptyDesign"); }
    BOOL IsSimulatorBusy() override { return simulatorBusy; }
    // Empties the lists and the rectangle handed over earlier, but leaves the two simulator flags
    // as they were.
    void ResetSimulator() override {
        calls.push_back("ResetSimulator");
        playList.clear();
        partStarts.clear();
        simulatedObjects.clear();
        simulatedRect = CRect(0, 0, 0, 0);
    }
    // Leaves no entry in calls, so tests read the two fields instead.
    void SetSimulatorFlags(BOOL byParts, BOOL hasData) override {
        simulateByParts = byParts;
        simulateHasData = hasData;
    }
    // Replaces the earlier objects and keeps bare pointers, which are good only while the objects
    // themselves exist.
    void SetSimulatorObjects(const CObList& objects) override {
        simulatedObjects.clear();
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            simulatedObjects.push_back(objects.GetNext(pos));
    }
    // The play list and its part starts are replaced together, so they belong to the same call.
    void SetSimulatorPlayList(const std::vector<CSew>& list, const std::vector<int>& starts) override {
        playList = list;
        partStarts = starts;
        calls.push_back("SetSimulatorPlayList");
    }
    void SetSimulatorRect(const CRect& rect) override { simulatedRect = rect; }
    void PrepareSimulator(int mode) override { calls.push_back("PrepareSimulator " + std::to_string(mode)); }

    // ---- Applique and floral line: the answers the test sets, what the view asked with.
    std::map<std::string, std::string> textWrites;
    BOOL appliqueWizardOk = FALSE;
    AppliqueWizardValues appliqueAnswer;
    AppliqueWizardValues appliqueAsked;
    BOOL floralLineOk = FALSE;
    CPoints floralLineResult;
    COLORREF floralOutlineColor = 0, floralColor = 0;
    // Texts have a map separate from the numbers, so a value written here is read back by
    // GetProfileString but not by GetProfileInt.
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override {
        textWrites[Key(section, key)] = value;
        textProfile[Key(section, key)] = value;
    }
    BOOL RunAppliqueWizard(AppliqueWizardValues& values) override {
        calls.push_back("RunAppliqueWizard");
        // Copied before the answer overwrites the same variable; afterwards the view's own values
        // would be lost.
        appliqueAsked = values;
        if (appliqueWizardOk)
            values = appliqueAnswer;
        return appliqueWizardOk;
    }
    BOOL cutworkWizardOk = FALSE;
    CutworkWizardValues cutworkAnswer;
    // On cancel the values stay as the caller passed them. What the caller asked with is not kept.
    BOOL RunCutworkWizard(CutworkWizardValues& values) override {
        calls.push_back("RunCutworkWizard");
        if (cutworkWizardOk)
            values = cutworkAnswer;
        return cutworkWizardOk;
    }
    // Keeps both colours for the test but ignores the incoming points; result is written only on
    // success.
    BOOL RunFloralLineDialog(COLORREF outlineColor, COLORREF color, const CPoints&, CPoints& result) override {
        calls.push_back("RunFloralLineDialog");
        floralOutlineColor = outlineColor;
        floralColor = color;
        if (floralLineOk)
            result = floralLineResult;
        return floralLineOk;
    }
    // ---- Drops onto the view: the import dialog's state and selection, and the files given to
    // the application's open.
    BOOL importDialogActive = FALSE;
    CString importDialogPath;
    // A borrowed pointer: it is handed to the view as it is and not deleted here.
    CMExeEmb* importDialogCard = nullptr;
    std::vector<std::string> openedFiles;
    BOOL IsImportDialogActive() override { return importDialogActive; }
    BOOL GetImportDialogDesign(CString& path, CMExeEmb*& cardDesign) override {
        calls.push_back("GetImportDialogDesign");
        // One of the two is enough. With neither, the call fails and leaves both outputs
        // untouched; otherwise both are set, and one of them may be empty or null. The dialog's
        // active flag is not looked at.
        if (importDialogPath.IsEmpty() && !importDialogCard)
            return FALSE;
        path = importDialogPath;
        cardDesign = importDialogCard;
        return TRUE;
    }
    void OpenDocumentFile(const CString& path) override {
        calls.push_back("OpenDocumentFile");
        // Only the path is kept and nothing is opened, and the path itself is not part of the
        // recorded call.
        openedFiles.push_back(path.GetString());
    }
    // ---- The background picture's slider, folders, questions and dialogs: the answers the test
    // sets, and what the view handed the dialogs.
    int imageSlider = -1;
    std::map<std::string, CString> textProfile;
    CString installFolder, documentsFolder;
    std::vector<int> yesNoCancelAnswers; // a queue, then Cancel
    BOOL imageOpenOk = FALSE;
    ImageOpenValues imageOpenAnswer, imageOpenAsked;
    BOOL imageSaveOk = FALSE;
    ImageSaveValues imageSaveAnswer, imageSaveAsked;
    HGLOBAL montagePicture = nullptr;
    void SetImageModeSlider(int position) override {
        imageSlider = position;
        calls.push_back("SetImageModeSlider " + std::to_string(position));
    }
    int GetImageModeSlider() override { return imageSlider; }
    CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) override {
        // Looks in the text map alone and falls back to the caller's default, which is copied into
        // a new string.
        const auto it = textProfile.find(Key(section, key));
        return it == textProfile.end() ? CString(defaultValue) : it->second;
    }
    CString GetInstallFolder() override { return installFolder; }
    CString GetDocumentsFolder() override { return documentsFolder; }
    // The id goes to both messages and calls, so the question can be placed among the other calls.
    // Answers are used up from the front, and an empty queue gives 2, the code for Cancel.
    int AskYesNoCancel(UINT id) override {
        messages.push_back(id);
        calls.push_back("AskYesNoCancel " + std::to_string(id));
        if (yesNoCancelAnswers.empty())
            return 2;
        const int answer = yesNoCancelAnswers.front();
        yesNoCancelAnswers.erase(yesNoCancelAnswers.begin());
        return answer;
    }
    BOOL RunImageOpenDialog(ImageOpenValues& values) override {
        calls.push_back("RunImageOpenDialog");
        // Taken before the answer is copied in, so the test can see what the view offered the
        // dialog.
        imageOpenAsked = values;
        if (imageOpenOk)
            values = imageOpenAnswer;
        return imageOpenOk;
    }
    BOOL RunImageSaveDialog(ImageSaveValues& values) override {
        calls.push_back("RunImageSaveDialog");
        imageSaveAsked = values;
        if (imageSaveOk)
            values = imageSaveAnswer;
        return imageSaveOk;
    }
    HGLOBAL RunFaceMontage() override {
        calls.push_back("RunFaceMontage");
        HGLOBAL picture = montagePicture;
        // The handle is given out once and then forgotten, so a second run returns null and the
        // same memory is not handed over twice. This class does not free it.
        montagePicture = nullptr;
        return picture;
    }
};
