// Fakes of the parts of the editor that the frame reaches (the editing view, the document, the
// tools, the panes and the rulers), recording what they hear; for the frame's tests and
// benchmarks.
#pragma once

#include "editor/ui/parts/EditorParts.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/ScrollView.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonComboBox.h"

#include "platform/ui/app/Cursors.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the fakes heard, in order, and how they answer.
struct CFakeEditor {
    // One log for the view, the tools, the document and the panes, so calls to different fakes
    // keep their relative order. Entries of the document and the panes start with a prefix such as
    // "doc." or "color."; those of the view and the tools have none. Recorded arguments are part
    // of the text, as in "SetToolLayoutCopy 2".
    std::vector<std::string> calls;
    // The view's and tools' answers.
    BOOL textInputOpen = FALSE;
    // Follows SetSplitMode on the view. The tools answer from splitRunning instead, and neither
    // field changes the other.
    BOOL splitMode = FALSE;
    int selectionCount = 0;
    BOOL singleStitchObject = FALSE;
    BOOL designHasStitchObject = FALSE;
    BOOL designHasStampable = FALSE;
    int designObjects = 0;
    BOOL canScale = FALSE;
    int currentTool = 0;
    BOOL punchDrawing = FALSE;
    BOOL curveDrawing = FALSE;
    BOOL splitRunning = FALSE;
    BOOL layoutCopyRunning = FALSE;
    BOOL curveOpen = FALSE;
    // The document's page: its size in millimetres and whether it is the 160 x 260 mm hoop.
    CSize sheetSize{100, 100};
    // Not derived from sheetSize: a test that wants the two to agree sets both.
    BOOL hoop2 = FALSE;
    // The view's display mode, unit, visible extent, selection and smallest extent; the
    // simulator's range.
    int displayMode = 0;
    int unit = 0;
    CSize fitSize{2050, 2050};
    CRect selectedPartsRect{0, 0, 0, 0};
    int minimumZoom = 100;
    // The verdict GetSimulatedRange returns; it copies simulatedRange out whether this is set or
    // not.
    BOOL hasSimulatedRange = FALSE;
    CRect simulatedRange{0, 0, 0, 0};
    // The view's background picture as the document reads and writes it, and its answer to
    // the question about an unsaved picture.
    CString picturePath;
    // The same value ClearBackgroundImage puts back, so a cleared picture looks like that of a
    // fresh fake. Change both together.
    int pictureMode = 4;
    BOOL pictureLoads = TRUE;
    BOOL keepUnsavedPicture = TRUE;
    // The selection's kinds and common values (nullopt: they differ), and the document's
    // defaults and hoop.
    struct Selection {
        BOOL allMonogram = FALSE, allPathText = FALSE, allPlainText = FALSE, allPunch = FALSE;
        BOOL canOpenClose = FALSE, allRects = FALSE, allCircles = FALSE, allClosed = FALSE, allPaths = FALSE;
        BOOL stitchObjects = FALSE, cutLine = FALSE;
        // An empty value makes the matching getter return FALSE, except openState, whose getter
        // still returns TRUE and reports -1 as long as hasOpenState is set.
        std::optional<int> lineKind, regionKind, punchKind, openState;
        std::optional<BOOL> lineSew, regionSew;
        // The first index is 1 for monograms and 0 for other text, the second 1 for the region and
        // 0 for the line: textSew[1][0] is the line sewing of a monogram.
        std::optional<BOOL> textSew[2][2]; // [monogram][region]
        BOOL hasOpenState = TRUE;
        int regionsRemoved = 0;
        BOOL standardFonts = TRUE, envelope = FALSE;
        // textFont is indexed by monogram alone, textKind by monogram and then region, as textSew
        // is.
        std::optional<int> textFont[2], smallTextFont, textKind[2][2], textSize, cornerRadius;
        LOGFONT textFace{};
        // Indexed by the number behind EColorPart, so a part asked for must lie in 0 to 8.
        std::optional<int> colors[9], regionColor2;
        std::optional<BOOL> twoColors;
    } selection;
    CSewDefaults defaults;
    BOOL multiNeedle = FALSE;
    int circleKind = 0;
    int rectKind = 0;
    int layoutCopyKind = 0;
    HWND awaitedSender = nullptr;
    // Documents the fake document opened.
    std::vector<std::string> opened;
    // The design as the fake document writes it, and its answers to the media and link commands.
    std::string designTitle = "rose";
    // These ten bytes are the whole file after a good save. With saveFails set, five of them reach
    // the temporary file before it is removed.
    std::string designBytes = "new design";
    BOOL saveFails = FALSE;
    BOOL cutworkLines = FALSE, customPage = FALSE, linkRefusedHoop = FALSE;
    // Gains a path only after the rename has succeeded, so a failed save leaves no entry here.
    std::vector<std::string> saved;
    // The design as the reference window shows it: its objects' bounds (none: no objects), the
    // page's colours, what draws its stitches, and how often the page and the stitches were
    // drawn.
    std::optional<CRect> objectsBound;
    COLORREF pageBackColor = RGB(192, 192, 192);
    COLORREF hoopColor = RGB(255, 255, 255);
    // Empty at first, and DrawStitches then just counts. A test that needs visible stitches puts
    // its own drawing here; whatever the function captures must outlive its use.
    std::function<void(CDC*)> drawStitches;
    // Counted on entry to DrawHoop, which also keeps the window area it was given in lastHoopArea.
    int hoopDraws = 0;
    int stitchDraws = 0;
    CRect lastHoopArea{0, 0, 0, 0};
    // The editing view's mapping: design point = origin + device point x scale.
    CPoint viewOrigin{0, 0};
    // With origin (10, 20) and scale 3, device point (5, 5) is design point (25, 35).
    // ScrollToCenter moves the origin and leaves the scale alone.
    int viewScale = 1;

    // Assigns a fresh object over this one, so answers, log, counters and drawStitches return to
    // their initial values while references obtained from Fake() stay valid. Marks taken earlier
    // no longer fit the emptied log. State kept in the panes, the ribbon fakes and the application
    // lies outside and is not reset.
    void Reset() { *this = CFakeEditor(); }
    // Compares whole entries: "SetRectKind" does not find "SetRectKind 2".
    bool Heard(const std::string& call) const;
    // The calls heard since the mark.
    std::vector<std::string> Since(size_t mark) const {
        // With five calls, mark 3 gives the last two and mark 5 an empty list. The minimum keeps a
        // mark larger than the log, such as one taken before a Reset, from stepping past the end.
        // The result is a copy, so later calls do not change it.
        return std::vector<std::string>(calls.begin() + std::ptrdiff_t(std::min(mark, calls.size())), calls.end());
    }
};
// Returns the same object to all callers, made on the first call, so it can be used without regard
// to the order in which source files set up their statics.
CFakeEditor& Fake();

// Answers queries from Fake() and logs most commands. The overrides with empty bodies leave no
// trace, so the log cannot show whether they ran. The SetSelection commands record the request
// without carrying it out: after SetSelectionLineKind(2), GetSelectionPathLineKind still gives the
// value the test prepared.
class CFakeEditingView : public CScrollView, public IEditingView, public IEditingSelection {
    // Lets the framework make the view from its run-time class, which FakeParts hands over. The
    // creating function is a member of the class, so it can reach the protected constructor; it
    // needs one without arguments.
    DECLARE_DYNCREATE(CFakeEditingView)
public:
    void OnDraw(CDC*) override {}
    void SetToolSelect() override { Note("SetToolSelect"); }
    void SetToolPointEdit() override { Note("SetToolPointEdit"); }
    void SetToolEntryExit() override { Note("SetToolEntryExit"); }
    void SetToolZoomIn() override { Note("SetToolZoomIn"); }
    void SetToolZoomOut() override { Note("SetToolZoomOut"); }
    void SetToolText() override { Note("SetToolText"); }
    void SetToolSmallText() override { Note("SetToolSmallText"); }
    void SetToolMonogram() override { Note("SetToolMonogram"); }
    void SetToolRect() override { Note("SetToolRect"); }
    void SetToolCircle() override { Note("SetToolCircle"); }
    void SetToolSpecialShape() override { Note("SetToolSpecialShape"); }
    void SetToolCurve() override { Note("SetToolCurve"); }
    void SetToolPunch() override { Note("SetToolPunch"); }
    void SetToolRuler() override { Note("SetToolRuler"); }
    void SetToolSplit() override { Note("SetToolSplit"); }
    void SetToolStampSet() override { Note("SetToolStampSet"); }
    void SetToolStampEdit() override { Note("SetToolStampEdit"); }
    void SetToolLayoutCopy(int kind) override { Note("SetToolLayoutCopy " + std::to_string(kind)); }
    void SetToolPan() override { Note("SetToolPan"); }
    void OnToolChanged() override { Note("OnToolChanged"); }
    void SkipNextHighlightTick() override { Note("SkipNextHighlightTick"); }
    int GetSelectionCount() const override { return Fake().selectionCount; }
    BOOL IsSingleStitchObjectSelected() const override { return Fake().singleStitchObject; }
    BOOL DesignHasStitchObject() const override { return Fake().designHasStitchObject; }
    BOOL DesignHasStampableObject() const override { return Fake().designHasStampable; }
    int GetDesignObjectCount() const override { return Fake().designObjects; }
    // The flag changes the entry itself, so a search for "AddLastObject" does not find a call made
    // with edit set.
    void AddLastObjectToSelection(BOOL edit) override { Note(edit ? "AddLastObject edit" : "AddLastObject"); }
    BOOL CanScaleSelection() const override { return Fake().canScale; }
    // The flag is not recorded; a test can see that the call came, but not with which value.
    void SelectLinkedObjects(BOOL) override { Note("SelectLinkedObjects"); }
    void DrawSelectionOutline(BOOL) override { Note("DrawSelectionOutline"); }
    void SetSplitMode(BOOL split) override {
        // Stored as well as logged, so that IsSplitMode agrees with the last request when the
        // frame asks again.
        Fake().splitMode = split;
        Note("SetSplitMode");
    }
    BOOL IsSplitMode() const override { return Fake().splitMode; }
    BOOL IsTextInputOpen() const override { return Fake().textInputOpen; }
    BOOL IsHighlightTimerRunning() const override { return FALSE; }
    void StopHighlightTimer() override {}
    void InvalidateViewRect(BOOL, const RECT*) override {}
    void LoadGridSettings() override { Note("LoadGridSettings"); }
    void ResetStamp() override { Note("ResetStamp"); }
    int GetDisplayMode() const override { return Fake().displayMode; }
    // Stored without a log entry: a test checks displayMode rather than the calls.
    void SetDisplayMode(int mode) override { Fake().displayMode = mode; }
    void MarkPictureStale() override {}
    void ShowSewingOrderStrip(int state) override { Note("ShowSewingOrderStrip " + std::to_string(state)); }
    void UpdateSewingOrderWindow(BOOL, BOOL) override {}
    void RefreshThreadColorTab() override {}
    void ResetUsableThreadFlags() override {}
    void SetFitSize(CSize size) override {
        // Stored before it is logged, and GetFitSize returns it from then on. No limit is applied,
        // not even minimumZoom.
        Fake().fitSize = size;
        Note("SetFitSize " + std::to_string(size.cx) + " " + std::to_string(size.cy));
    }
    // As the view does: the centre of its client area shows the point, and the reference window
    // hears of it.
    void ScrollToCenter(CPoint centre) override;
    void ImageToStitch(int) override { Note("ImageToStitch"); }
    void NewFromTemplate() override { Note("NewFromTemplate"); }
    CString GetPicturePath() const override { return Fake().picturePath; }
    void SetPicturePath(const CString& path) override { Fake().picturePath = path; }
    int GetPictureDisplayMode() const override { return Fake().pictureMode; }
    void SetPictureDisplayMode(int mode) override { Fake().pictureMode = mode; }
    int LoadPictureFile(const CString& path) override {
        Note("LoadPictureFile " + std::string(path.GetString()));
        // Zero means loaded and 1 means failed, so the result must not be read as a BOOL. Nothing
        // is read from disk, and picturePath stays as it was; SetPicturePath is what changes it.
        return Fake().pictureLoads ? 0 : 1;
    }
    void OnPictureRead() override { Note("OnPictureRead"); }
    BOOL QuerySavePicture() override {
        // Logged in place of showing a question, so a test runs without a user and can still check
        // that the question was asked.
        Note("QuerySavePicture");
        return Fake().keepUnsavedPicture;
    }
    void ClearBackgroundImage() override {
        // Path and mode go back together, so that a later read of the picture settings does not
        // pair an empty path with the mode of the old picture.
        Fake().picturePath.Empty();
        Fake().pictureMode = 4;
        Note("ClearBackgroundImage");
    }
    int GetUnit() const override { return Fake().unit; }
    CSize GetFitSize() const override { return Fake().fitSize; }
    CPoint DeviceToLogicalPoint(CPoint device) const override {
        // Must stay the counterpart of the sum in ScrollToCenter: that one picks the origin so
        // that this one maps the middle of the client area to the requested centre.
        return CPoint(Fake().viewOrigin.x + device.x * Fake().viewScale,
                      Fake().viewOrigin.y + device.y * Fake().viewScale);
    }
    CRect GetSelectedPartsRect() const override { return Fake().selectedPartsRect; }
    int GetMinimumZoom() const override { return Fake().minimumZoom; }
    HCURSOR GetHandleCursor(int code, BOOL) const override {
        // Code 1 gives the four-way arrow, 2 and 6 the one diagonal, and the remaining codes, 3 or
        // 8 for instance, the other diagonal. The null instance asks Windows for its own shared
        // cursors, which the caller does not destroy.
        return ::LoadCursor(nullptr, code == 1                ? IDC_SIZEALL
                                     : code == 2 || code == 6 ? IDC_SIZENWSE
                                                              : IDC_SIZENESW);
    }

    BOOL SelectionIsAllMonogram() const override { return Sel().allMonogram; }
    BOOL SelectionIsAllPathOrShapeText() const override { return Sel().allPathText; }
    BOOL SelectionIsAllPlainText() const override { return Sel().allPlainText; }
    BOOL SelectionIsAllPunch() const override { return Sel().allPunch; }
    BOOL CanOpenCloseSelection() const override { return Sel().canOpenClose; }
    BOOL SelectionIsAllRects() const override { return Sel().allRects; }
    BOOL SelectionIsAllCircles() const override { return Sel().allCircles; }
    BOOL SelectionIsAllClosedPaths() const override { return Sel().allClosed; }
    BOOL SelectionIsAllPaths() const override { return Sel().allPaths; }
    BOOL SelectionHasStitchObjects() const override { return Sel().stitchObjects; }
    BOOL SelectionHasCutLine() const override { return Sel().cutLine; }
    BOOL GetSelectionPathLineKind(int& kind) const override { return Common(Sel().lineKind, kind); }
    BOOL GetSelectionPathLineSew(BOOL& on) const override { return Common(Sel().lineSew, on); }
    BOOL GetSelectionPathRegionKind(int& kind) const override { return Common(Sel().regionKind, kind); }
    BOOL GetSelectionPathRegionSew(BOOL& on) const override { return Common(Sel().regionSew, on); }
    BOOL GetSelectionPunchKind(int& kind) const override { return Common(Sel().punchKind, kind); }
    BOOL GetSelectionTextSew(BOOL monogram, BOOL region, BOOL& on) const override {
        // BOOL is an integer type, so a flag could hold a value such as 2. Turning each into 0 or
        // 1 first keeps the index inside the 2 x 2 table.
        return Common(Sel().textSew[monogram ? 1 : 0][region ? 1 : 0], on);
    }
    BOOL GetSelectionOpenState(int& state) const override {
        // Three outcomes: FALSE with state untouched when the selection has no open state at all,
        // TRUE with -1 when the objects differ, and TRUE with the common value otherwise. Common
        // would merge the first two, so it is not used here.
        if (!Sel().hasOpenState)
            return FALSE;
        state = Sel().openState.value_or(-1);
        return TRUE;
    }
    void SetSelectionLineKind(int kind) override { Note("SetSelectionLineKind " + std::to_string(kind)); }
    void SetSelectionRegionKind(int kind) override { Note("SetSelectionRegionKind " + std::to_string(kind)); }
    void SetSelectionPunchKind(int kind) override { Note("SetSelectionPunchKind " + std::to_string(kind)); }
    void SetSelectionOpen(BOOL open) override { Note(open ? "SetSelectionOpen 1" : "SetSelectionOpen 0"); }
    void SetSelectionLineSew(BOOL on) override { Note(on ? "SetSelectionLineSew 1" : "SetSelectionLineSew 0"); }
    void SetSelectionRegionSew(BOOL on) override { Note(on ? "SetSelectionRegionSew 1" : "SetSelectionRegionSew 0"); }
    void SetSelectionTextSew(BOOL monogram, BOOL region, BOOL on) override {
        Note(std::string("SetSelectionTextSew ") + (monogram ? "monogram " : "text ") + (region ? "region " : "line ") +
             (on ? "1" : "0"));
    }
    BOOL RemoveInvalidRegions(BOOL) override {
        Note("RemoveInvalidRegions");
        // The count comes from the test and is not used up, so repeated calls give the same
        // answer.
        return Sel().regionsRemoved > 0;
    }
    // A fixed rectangle, tied neither to selectedPartsRect nor to the view's origin and scale.
    CRect GetSelectionDeviceRect() const override { return CRect(0, 0, 10, 10); }
    void InvalidateSelection() override {}
    void SetFocusToView() override {}
    BOOL SelectionUsesStandardFonts() const override { return Sel().standardFonts; }
    BOOL SelectionHasEnvelopeText() const override { return Sel().envelope; }
    BOOL GetSelectionTextFont(BOOL monogram, int& font, LOGFONT& face) const override {
        // The face is filled in even when the fonts differ and the result is FALSE, unlike font,
        // which is then left alone.
        face = Sel().textFace;
        return Common(Sel().textFont[monogram ? 1 : 0], font);
    }
    BOOL GetSelectionSmallTextFont(int& font) const override { return Common(Sel().smallTextFont, font); }
    BOOL GetSelectionTextKind(BOOL monogram, BOOL region, int& kind) const override {
        return Common(Sel().textKind[monogram ? 1 : 0][region ? 1 : 0], kind);
    }
    BOOL GetSelectionTextSize(int& size) const override { return Common(Sel().textSize, size); }
    BOOL GetSelectionCornerRadius(int& radius) const override { return Common(Sel().cornerRadius, radius); }
    void SetSelectionTextKind(BOOL monogram, BOOL region, int kind) override {
        Note(std::string("SetSelectionTextKind ") + (monogram ? "monogram " : "text ") + (region ? "region " : "line ") +
             std::to_string(kind));
    }
    void SetSelectionFont(int kind, int font) override {
        Note("SetSelectionFont " + std::to_string(kind) + " " + std::to_string(font));
    }
    void SetSelectionTextSize(int size) override { Note("SetSelectionTextSize " + std::to_string(size)); }
    void SetSelectionCornerRadius(int radius) override { Note("SetSelectionCornerRadius " + std::to_string(radius)); }
    // The part is used as an index without a range check; colors has nine entries.
    BOOL GetSelectionColor(EColorPart part, int& color) const override { return Common(Sel().colors[int(part)], color); }
    BOOL GetSelectionPathRegionTwoColor(BOOL& two) const override { return Common(Sel().twoColors, two); }
    BOOL GetSelectionPathRegionColor2(int& color) const override { return Common(Sel().regionColor2, color); }
    void SetSelectionColor(EColorPart part, int color, BOOL second) override {
        // Part and colour are logged as numbers, so part 3 with colour 12 as the second colour
        // reads "SetSelectionColor 3 12 second".
        Note("SetSelectionColor " + std::to_string(int(part)) + " " + std::to_string(color) + (second ? " second" : ""));
    }

protected:
    CFakeEditingView() = default;
    static void Note(const std::string& call) { Fake().calls.push_back(call); }
    // Const, so the view's queries cannot alter what the test prepared.
    static const CFakeEditor::Selection& Sel() { return Fake().selection; }
    // Turns a prepared value into the form the selection getters use: TRUE with the value written,
    // or FALSE with out untouched when the objects differ. A caller that ignores the result
    // therefore keeps whatever it had in the variable before.
    template <class T> static BOOL Common(const std::optional<T>& value, T& out) {
        if (!value)
            return FALSE;
        out = *value;
        return TRUE;
    }
};

// Serves the frame as document, hand-off target, output source and reference design in one object.
// Most answers come from Fake(), so they can be set before the framework has made the document and
// apply to each instance alike.
class CFakeEditorDoc : public CDocument,
                       public IEditorDocument,
                       public IDesignHandOff,
                       public IDesignOutput,
                       public IReferenceDesign {
    DECLARE_DYNCREATE(CFakeEditorDoc)
public:
    BOOL OnOpenDocument(LPCTSTR path) override;
    void InvalidateStitchData() override {}
    void ResetDesignProperties() override {}
    void UpdateStatusText(CString& out) override { out = "design status"; }
    // Fixed at 0 and separate from Fake().displayMode, which belongs to the view.
    int GetDisplayMode() const override { return 0; }
    // Does not follow sheetSize, so changing the sheet alters GetSheetSize but not the outline
    // DrawHoop draws.
    CRect GetPageRect() const override { return CRect(0, 0, 1000, 1000); }
    void SetTextLogFont(const LOGFONT*) override {}
    void SetMonogramLogFont(const LOGFONT*) override {}
    void ResetSmallTextLogFont() override {}
    CSize GetSheetSize() const override;
    BOOL IsHoop2() const override;
    BOOL IsMultiNeedleHoop() const override { return Fake().multiNeedle; }
    CSewDefaults GetSewDefaults() const override { return Fake().defaults; }
    void SetSewDefaults(const CSewDefaults& defaults) override { Fake().defaults = defaults; }
    void OnImportFromTraceforge() override { Fake().calls.push_back("doc.ImportFromTraceforge"); }
    HWND GetAwaitedSender() const override { return Fake().awaitedSender; }
    void SetSharedMemorySize(int width, int height) override {
        Fake().calls.push_back("doc.Size " + std::to_string(width) + " " + std::to_string(height));
    }
    void SetSharedMemoryData(const BYTE* bytes, size_t size) override {
        // Copies exactly size bytes, zero bytes included, so the caller's memory may go away
        // afterwards. A test comparing binary data has to build its expected string with a length
        // too.
        Fake().calls.push_back("doc.Data " + std::string(reinterpret_cast<const char*>(bytes), size));
    }
    BOOL ImportFileFromPath(LPCTSTR path) override {
        // Import is reported as successful without opening the path, so the file need not exist.
        // The path must not be null, as it is appended to a string.
        Fake().calls.push_back(std::string("doc.ImportFile ") + path);
        return TRUE;
    }
    BOOL ReadStitchFileAsDesign(LPCTSTR path) override {
        Fake().calls.push_back(std::string("doc.ReadStitchFile ") + path);
        return TRUE;
    }
    void ImportCardDesign(CMExeEmb*) override { Fake().calls.push_back("doc.ImportCardDesign"); }
    CString GetDesignTitle() const override { return Fake().designTitle.c_str(); }
    // Writes the fake design through a temporary file as the document does; saveFails stops
    // after part of it, removing the temporary file.
    BOOL SaveCopyAs(LPCTSTR path) override;
    BOOL HasCutworkLines() const override { return Fake().cutworkLines; }
    BOOL IsCustomPage() const override { return Fake().customPage; }
    BOOL IsLinkRefusedHoop() const override { return Fake().linkRefusedHoop; }
    BOOL GetObjectsBoundRect(CRect& bounds) const override {
        // With no objects the result is FALSE and bounds keeps the caller's value. This is
        // separate from designObjects, which the view reports, so a test that needs both views of
        // the design sets both.
        if (Fake().objectsBound)
            bounds = *Fake().objectsBound;
        return Fake().objectsBound.has_value();
    }
    COLORREF GetPageBackColor() const override { return Fake().pageBackColor; }
    COLORREF GetHoopColor() const override { return Fake().hoopColor; }
    // The page's outline in black.
    void DrawHoop(CDC* dc, const CRect& windowArea) override;
    void DrawStitches(CDC* dc, CView*, BOOL) override {
        // Counted before the check, so a draw shows up in stitchDraws even when no drawing
        // function is set.
        ++Fake().stitchDraws;
        if (Fake().drawStitches)
            Fake().drawStitches(dc);
    }
};

// Holds no state of its own: everything lives in Fake(), which is why one shared instance can
// serve every frame made from FakeParts, and why a Reset also resets the tools.
class CFakeTools : public IEditorTools {
public:
    int GetCurrentTool() const override { return Fake().currentTool; }
    BOOL IsPunchDrawing() const override { return Fake().punchDrawing; }
    BOOL IsCurveDrawing() const override { return Fake().curveDrawing; }
    BOOL IsSplitRunning() const override { return Fake().splitRunning; }
    BOOL IsLayoutCopyRunning() const override { return Fake().layoutCopyRunning; }
    BOOL GetCurveOpen() const override { return Fake().curveOpen; }
    // Leaves no log entry; the effect shows in curveOpen.
    void SetCurveOpen(BOOL open) override { Fake().curveOpen = open; }
    void SetRectKind(int kind) override {
        // Stored for GetRectKind and logged as well, so a test can check the resulting kind or the
        // moment it was set.
        Fake().rectKind = kind;
        Note("SetRectKind " + std::to_string(kind));
    }
    int GetRectKind() const override { return Fake().rectKind; }
    void SetCircleKind(int kind) override {
        Fake().circleKind = kind;
        Note("SetCircleKind " + std::to_string(kind));
    }
    int GetCircleKind() const override { return Fake().circleKind; }
    // Logged and not stored, as there is no getter for the mode here; the same holds for the punch
    // mode, the special shape and the layout copy value.
    void SetCurveMode(int mode) override { Note("SetCurveMode " + std::to_string(mode)); }
    void SetPunchMode(int mode) override { Note("SetPunchMode " + std::to_string(mode)); }
    void SetSpecialShape(int shape) override { Note("SetSpecialShape " + std::to_string(shape)); }
    void SetLayoutCopyKind(int kind) override {
        Fake().layoutCopyKind = kind;
        Note("SetLayoutCopyKind " + std::to_string(kind));
    }
    int GetLayoutCopyKind() const override { return Fake().layoutCopyKind; }
    void SetLayoutCopyValue(int value) override { Note("SetLayoutCopyValue " + std::to_string(value)); }

private:
    static void Note(const std::string& call) { Fake().calls.push_back(call); }
};

// The three attribute panes, the sewing-order window and the simulator, recording their calls.
class CFakeColorPane : public CPaneDialog, public IColorPane {
public:
    void InitializePane() override { Fake().calls.push_back("color.Initialize"); }
    void UpdateFromSelection() override { Fake().calls.push_back("color.Update"); }
    void ReloadChartList() override {}
    // The flag picks between two complete entries, so a test searches for "color.Target line" or
    // "color.Target region".
    void SetColorTarget(BOOL line) override { Fake().calls.push_back(line ? "color.Target line" : "color.Target region"); }
};
class CFakeSewAttrPane : public CPaneDialog, public ISewAttrPane {
public:
    void Initialize() override { Fake().calls.push_back("sewattr.Initialize"); }
    // Both flags are dropped, so calls with different flags look the same in the log.
    void UpdateFromSelection(BOOL, BOOL) override { Fake().calls.push_back("sewattr.Update"); }
    void OnUnitChanged() override {}
};
class CFakeTextAttrPane : public CPaneDialog, public ITextAttrPane {
public:
    void CreateChildren() override { Fake().calls.push_back("textattr.CreateChildren"); }
    void UpdateForTool() override { Fake().calls.push_back("textattr.Update"); }
    void ApplyTextAttr() override {}
};
class CFakeSimulatorPane : public CPaneDialog, public ISimulatorPane {
public:
    // Records the call with its flags; only a final stop sets m_bFinished. m_bPlaying is left as
    // it was.
    void StopSimulation(BOOL keep, BOOL final) override;
    // Returns TRUE just when playback was running, so a caller can tell whether it has something
    // to resume. A second pause in a row returns FALSE. Neither this nor ResumePlayback adds to
    // the log.
    BOOL PausePlayback() override;
    void ResumePlayback() override;
    void EnablePlayControls(BOOL enable) override { Fake().calls.push_back(enable ? "simulator.Enable" : "simulator.Disable"); }
    BOOL GetSimulatedRange(CRect& range) const override {
        range = Fake().simulatedRange;
        return Fake().hasSimulatedRange;
    }
    // Belongs to the pane and not to Fake(), so Reset does not touch it. It is public so that a
    // test can start from a playing simulator.
    BOOL m_bPlaying = FALSE;
    // Once set it stays set, since no method of this class clears it; a new pane starts
    // unfinished.
    BOOL m_bFinished = FALSE;
};

// The ribbon's thread colour button as the colour panes will make it: the swatches it was given.
class CFakeThreadButton : public CMFCRibbonButton, public IThreadColorButton {
public:
    CFakeThreadButton(UINT id, LPCTSTR text, int small, int large)
        : CMFCRibbonButton(id, text, small, large) {}
    // Replaces the earlier list, so the number of swatches tells which call came last: one for
    // SetColor, two for SetColors, none before either.
    void SetColor(COLORREF color) override { swatches = {color}; }
    void SetColors(COLORREF first, COLORREF second) override { swatches = {first, second}; }
    std::vector<COLORREF> swatches;
};

// The font combo as the fonts issue will make it: a plain combo that knows its font ids, and the
// face of its TrueType item (font -1) when one is set.
class CFakeFontCombo : public CMFCRibbonComboBox, public IFontCombo {
public:
    CFakeFontCombo(UINT id, int width) : CMFCRibbonComboBox(id, FALSE, width, nullptr, -1) {}
    // Just stores the kind; the chosen font and the face stay as they are.
    void SetFontKind(int kind) override { m_kind = kind; }
    int GetFontKind() const override { return m_kind; }
    void SelectFontId(int font) override { m_font = font; }
    BOOL GetChosenFontId(int& font) const override {
        // Written in each case, but -1 alone is ambiguous: it means the TrueType item when a face
        // is set and no choice when none is. The result tells them apart: a new combo gives -1 and
        // FALSE, after SelectTrueTypeFace it gives -1 and TRUE, and after SelectFontId(3) it gives
        // 3 and TRUE.
        font = m_font;
        return m_font != -1 || m_face.has_value();
    }
    BOOL GetTrueTypeLogFont(LOGFONT& font) const override {
        // A face may still be held from an earlier choice while a numbered font is selected, so
        // both conditions are needed. When either fails, font is left untouched.
        if (m_font != -1 || !m_face)
            return FALSE;
        font = *m_face;
        return TRUE;
    }
    void SelectTrueTypeFace(const LOGFONT& face) override {
        // The id has to go back to -1 along with the new face; with an older id such as 3 left in
        // place, GetTrueTypeLogFont would refuse the face just set.
        m_font = -1;
        m_face = face;
    }
    int m_kind = 0;
    // SelectFontId changes this and keeps m_face, so selecting -1 later brings back the last
    // TrueType face.
    int m_font = -1;
    std::optional<LOGFONT> m_face;
};

// The application with the wizard counted instead of shown.
class CTestHoopdeskApp : public CHoopdeskApp {
public:
    using CHoopdeskApp::CHoopdeskApp;
    // Replaces the base behaviour entirely, so a test that reaches this command is not held up by
    // a dialog.
    void OnTopWizard() override { ++m_nWizards; }
    // Kept in the application object, so Reset leaves it alone; compare it with its value before
    // the step under test.
    int m_nWizards = 0;
};

// The parts with every fake.
CEditorParts FakeParts(bool withPanes = true);
// A ruler as a plain fixed pane.
std::unique_ptr<CBasePane> MakeFakeRuler(CWnd* frame, BOOL horizontal, UINT id);

