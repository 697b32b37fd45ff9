// The tracing view's attribute setting window: opened by its command and the frame's messages,
// loaded with copies of the current attributes, read back or forgotten when its pages say so.
#include "tracer/view/TraceforgeView.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/view/CommandRules.h"

#include "editor/model/attrrules/sewing/SewAttrPaneParts.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <string_view>

// The colour page's owner: the frame's colour of the attribute target.
class CTraceforgeView::CSettingColourOwner : public Traceforge::ITraceColorOwner {
public:
    explicit CSettingColourOwner(CForgeContext& context) : m_context(context) {}
    // The frame's callback also reports whether the colour is the line's, but only the id is
    // passed on. No callback, a refusal, or an id of zero or less all give 0xFFFFFFFF, so colour 0
    // counts as no colour. The id starts at -1, so a callback that succeeds without filling it
    // gives the same answer.
    UINT GetCurrentColorId() override {
        int id = -1;
        BOOL isLine = FALSE;
        if (!m_context.Frame().getAttributeColor || !m_context.Frame().getAttributeColor(id, isLine) || id <= 0)
            return 0xFFFFFFFFu;
        return UINT(id);
    }
    // The pick goes straight to the frame and is not kept here. With no callback set it is
    // dropped.
    void OnColorPicked(UINT id) override {
        if (m_context.Frame().setAttributeColor)
            m_context.Frame().setAttributeColor(id);
    }
    CColData* GetColData() override { return &m_context.ColData(); }
    int GetLanguageId() override { return m_context.GetLanguage(); }

private:
    // Held by reference, so the context must outlive this owner. The view releases the owner in
    // CloseSettingWindow, after the dialog that was given it.
    CForgeContext& m_context;
};

namespace {

// The editor's numbering of the tracing program's kinds (the kind lists share their pictures).
int EditorLineKindOf(int kind) {
    // Zigzag becomes 0 and triple 4. Every other kind, TRACE_LINE_NONE included, falls to 1.
    return kind == TRACE_LINE_ZIGZAG ? 0 : kind == TRACE_LINE_TRIPLE ? 4 : 1;
}
int EditorRegionKindOf(int kind) {
    // Indexed by the tracing kind itself. Entry 0 is only a filler, because kind 0 fails the range
    // test below and yields 1. The numbering is not a plain shift: kind 8 gives 7 but kind 9 gives
    // 9.
    static constexpr int kEditorKinds[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 9};
    return kind >= 1 && kind <= 9 ? kEditorKinds[kind] : 1;
}

} // namespace

// The sewing-attribute page's world: the two records the view's attribute pointers hold stand
// for the document's defaults, there is no selection, and the line and region parts the view
// enabled decide the panels. A value the page stores tells the view (0x4425 with 1) once the
// page's commit is over.
class CTraceforgeView::CSettingAttrHost : public ISewAttrPaneHost, public ISewAttrDefaults {
public:
    explicit CSettingAttrHost(CTraceforgeView& view) : m_view(view) {}

    // ---- ISewAttrPaneHost
    ISewAttrDefaults* GetDefaults() override { return m_view.m_pLineAttr && m_view.m_pRegionAttr ? this : nullptr; }
    ISewAttrSelection* GetViewSelection() override { return nullptr; }
    ISewAttrSelection* GetWindowSelection() override { return nullptr; }
    // With only the region part on, both flags come out set, while GetKinds still reports lineSew
    // as false because it looks at the line part alone.
    SewAttrContextFlags GetContextFlags() override {
        SewAttrContextFlags flags;
        // An outline's region is one of its parts: the line flag opens the outline target.
        flags.shapeLine = m_view.m_bSettingLinePart || m_view.m_bSettingRegionPart;
        flags.shapeRegion = m_view.m_bSettingRegionPart;
        return flags;
    }
    // 1 stands for inches and 0 for anything else. A view without a context also answers 0.
    int GetViewUnit() override {
        CForgeContext* c = m_view.Context();
        return c && c->Values().IsInch() ? 1 : 0;
    }
    int GetLanguageID() override {
        CForgeContext* c = m_view.Context();
        return c ? c->GetLanguage() : 0;
    }
    void SetViewSharpCornerType(int) override {}
    // The erase flag and the rectangle are dropped, and the view is always invalidated with 0.
    void InvalidateView(BOOL, const RECT*) override { m_view.InvalidateView(0); }
    void UpdateRegionSewControlsFromSelection(BOOL) override {}
    void SetFocusToView() override {}
    void ClearSelectionAndRefresh() override {}
    COLORREF GetPaneBackColor() override { return ::GetSysColor(COLOR_BTNFACE); }
    void ShowMessage(UINT stringId) override { AfxMessageBox(stringId, MB_OK); }
    CString LoadString(UINT id) override { return AfxLoadString(id); }
    // Without a context the caller's default comes back, so the page still gets a usable number.
    // The matching write is then skipped.
    int GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) override {
        CForgeContext* c = m_view.Context();
        return c ? c->Application().ProfileInt(section, entry, defaultValue) : defaultValue;
    }
    void WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) override {
        if (CForgeContext* c = m_view.Context())
            c->Application().StoreProfileInt(section, entry, value);
    }
    CString GetProfileString(LPCTSTR section, LPCTSTR entry) override {
        CForgeContext* c = m_view.Context();
        return c ? c->Application().ProfileString(section, entry, nullptr) : CString();
    }
    void WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override {
        if (CForgeContext* c = m_view.Context())
            c->Application().StoreProfileString(section, entry, value);
    }
    CString GetInstallFolder() override {
        CForgeContext* c = m_view.Context();
        return c ? c->Values().Host().installFolder : CString();
    }
    CString GetUserDataFolder() override {
        CForgeContext* c = m_view.Context();
        return c ? c->Values().Host().userDataFolder : CString();
    }

    // ---- ISewAttrDefaults over the view's two records
    int GetNumber(const AttrSetKey& key) const override {
        // The sources are tried in order: the region record, the line record's fields for its
        // present kind, its kind-independent bytes, the remembered values of the line kinds, and
        // last the key's own document default. With a zigzag line, "PathLineRunPitch10_mm" finds
        // no field or byte and is answered by the remembered runPitch.
        int value = key.documentDefault;
        if (const SewAttrRecord* region = m_view.m_pRegionAttr)
            if (CTraceDefaultAttrs::GetRegionNumber(*region, key.key, Japanese(), value))
                return value;
        if (const LineAttrRecord* line = m_view.m_pLineAttr) {
            int* field = nullptr;
            // LineField and LineByte hand out writable pointers into the record they are given.
            // Working on a copy lets this const method share them with SetNumber without exposing
            // the view's record.
            LineAttrRecord copy = *line;
            if (LineField(copy, key.key, field))
                return *field;
            if (BYTE* byte = LineByte(copy, key.key))
                return *byte;
            if (CForgeContext* c = m_view.Context())
                if (LineMemory(c->Values().Defaults().GetDefaultLineValues(), key.key, value))
                    return value;
        }
        return value;
    }
    // The region record is offered the value first, and the line record is tried only if the
    // region call returned false. Of the line's kind-bound fields, only those of its present kind
    // can be written. A key that matches nothing changes nothing and sends no message.
    void SetNumber(const AttrSetKey& key, int value) override {
        bool stored = false;
        if (SewAttrRecord* region = m_view.m_pRegionAttr)
            stored = CTraceDefaultAttrs::SetRegionNumber(*region, key.key, Japanese(), value);
        if (LineAttrRecord* line = m_view.m_pLineAttr; line && !stored) {
            int* field = nullptr;
            if (LineField(*line, key.key, field)) {
                // Compared before the write, so storing the same value again does not post a
                // message to the view.
                stored = *field != value;
                *field = value;
            } else if (BYTE* byte = LineByte(*line, key.key)) {
                // Only the low eight bits are kept, and the comparison uses them too: 257 against
                // a stored 1 counts as unchanged.
                stored = *byte != BYTE(value & 0xFF);
                *byte = BYTE(value & 0xFF);
            }
        }
        if (stored)
            TellView();
    }
    // Returns a copy, so changes must come back through SetPattern. A key without a pattern in the
    // region record, or no record at all, gives a default-constructed pattern.
    CTilePat GetPattern(const AttrSetKey& key) const override {
        if (SewAttrRecord* region = m_view.m_pRegionAttr)
            if (CTilePat* pattern = CTraceDefaultAttrs::RegionPattern(*region, key.key))
                return *pattern;
        return CTilePat();
    }
    void SetPattern(const AttrSetKey& key, const CTilePat& pattern) override {
        if (SewAttrRecord* region = m_view.m_pRegionAttr)
            if (CTilePat* own = CTraceDefaultAttrs::RegionPattern(*region, key.key)) {
                *own = pattern;
                // There is no comparison with the old pattern here, unlike SetNumber, so storing
                // an equal one also tells the view. SetGradation works the same way.
                TellView();
            }
    }
    CGradPat GetGradation() const override {
        return m_view.m_pRegionAttr ? m_view.m_pRegionAttr->gradationPat : CGradPat();
    }
    void SetGradation(const CGradPat& gradation) override {
        if (m_view.m_pRegionAttr) {
            m_view.m_pRegionAttr->gradationPat = gradation;
            TellView();
        }
    }
    // The view's two records are not asked for word lists: reads give a default-constructed list
    // and writes are ignored.
    CFeatherPat GetWordList(const AttrSetKey&) const override { return CFeatherPat(); }
    void SetWordList(const AttrSetKey&, const CFeatherPat&) override {}
    // The thread colours are the colour page's.
    int GetRegionColor(BOOL) const override { return 0; }
    void SetRegionColor(BOOL, int) override {}
    // The two sew flags need the part enabled, a record present and a kind other than none. The
    // kind numbers are filled in regardless of those flags, so a page can show a kind that is not
    // being sewn. A missing record counts as kind 1.
    SewAttrDefaultKinds GetKinds() const override {
        SewAttrDefaultKinds kinds;
        const LineAttrRecord* line = m_view.m_pLineAttr;
        const SewAttrRecord* region = m_view.m_pRegionAttr;
        kinds.lineSew = m_view.m_bSettingLinePart && line && line->kind != TRACE_LINE_NONE;
        kinds.lineKind = line ? EditorLineKindOf(line->kind) : 1;
        kinds.regionSew = m_view.m_bSettingRegionPart && region && region->regionKind != TRACE_REGION_NONE;
        kinds.regionKind = region ? EditorRegionKindOf(region->regionKind) : 1;
        return kinds;
    }
    // The set is loaded into the document's defaults first and copied from there into the view's
    // records. The message from TellView later writes those records back with their kinds
    // restored.
    void LoadSet(int index) override {
        CForgeContext* c = m_view.Context();
        if (!c || !m_view.m_pLineAttr || !m_view.m_pRegionAttr)
            return;
        CTraceDefaultAttrs& defaults = c->Values().Defaults();
        defaults.LoadDefaultAttrSet(index, false);
        defaults.LoadDefaultAttrSet(index, true);
        // Both kinds are saved before the whole-record assignments below, which would overwrite
        // them. Loading a set therefore changes the values but leaves the chosen line and region
        // kinds alone.
        const BYTE regionKind = m_view.m_pRegionAttr->regionKind, lineKind = m_view.m_pLineAttr->kind;
        *m_view.m_pRegionAttr = defaults.RegionRecord();
        *m_view.m_pLineAttr = defaults.LineRecord();
        m_view.m_pRegionAttr->regionKind = regionKind;
        m_view.m_pLineAttr->kind = lineKind;
        TellView();
    }

private:
    // Selects which of the two zigzag density keys is recognised. No context counts as not
    // Japanese.
    bool Japanese() const {
        CForgeContext* c = m_view.Context();
        return c && c->GetLanguage() == kJapaneseLanguage;
    }
    // The record's field of a line key while the key's kind is the record's.
    bool LineField(LineAttrRecord& line, std::string_view key, int*& field) const {
        // Only the density key of the current language is matched. The other one finds no field
        // here and no value in LineMemory.
        const std::string_view density = Japanese() ? "PathLineZigzagDensity10_mm_J" : "PathLineZigzagDensity10_mm";
        struct KindKey {
            std::string_view key;
            BYTE kind;
            bool first;
        };
        // The kinds share two fields, so the same field means different things: secondValue is the
        // pitch of a run or triple line but the width of a zigzag, and firstValue is the run time
        // or the zigzag density. This is why the kind must match as well as the key. Without that
        // test, a zigzag's width would be read as a run pitch.
        const KindKey keys[] = {{"PathLineRunTime", TRACE_LINE_RUN, true},
                                {"PathLineRunPitch10_mm", TRACE_LINE_RUN, false},
                                {"PathLineZigzagWidth10_mm", TRACE_LINE_ZIGZAG, false},
                                {density, TRACE_LINE_ZIGZAG, true},
                                {"PathLineTriplePitch10_mm", TRACE_LINE_TRIPLE, false}};
        for (const KindKey& k : keys)
            if (key == k.key && line.kind == k.kind) {
                // The pointer leads into the caller's record and is valid only as long as that
                // record. When nothing matches, the caller's pointer is left untouched.
                field = k.first ? &line.firstValue : &line.secondValue;
                return true;
            }
        return false;
    }
    // These three bytes belong to every line kind, so no kind is checked. Null means the key is
    // not one of them.
    static BYTE* LineByte(LineAttrRecord& line, std::string_view key) {
        if (key == "PathLineHalfStitch")
            return &line.halfStitch;
        if (key == "PathLineUndersew")
            return &line.underlayOn;
        if (key == "PathLineSharpCornerType")
            return &line.sharpCornerType;
        return nullptr;
    }
    // A line key's value from the memory of the other kinds.
    bool LineMemory(const CTraceDefaultAttrs::LineValues& v, std::string_view key, int& value) const {
        // Each kind has its own remembered values here, so no kind test is needed. An unknown key
        // leaves the value as it was, which lets GetNumber fall through to the document default.
        const std::string_view density = Japanese() ? "PathLineZigzagDensity10_mm_J" : "PathLineZigzagDensity10_mm";
        if (key == "PathLineRunTime")
            value = v.runTime;
        else if (key == "PathLineRunPitch10_mm")
            value = v.runPitch;
        else if (key == "PathLineZigzagWidth10_mm")
            value = v.zigzagWidth;
        else if (key == density)
            value = v.zigzagDensity;
        else if (key == "PathLineTriplePitch10_mm")
            value = v.triplePitch;
        else if (key == "PathLineHalfStitch")
            value = v.halfStitch;
        else if (key == "PathLineUndersew")
            value = v.underlayOn;
        else if (key == "PathLineSharpCornerType")
            value = v.sharpCornerType;
        else
            return false;
        return true;
    }
    // After the page's commit the view takes the records as the current attributes.
    void TellView() {
        // Posted rather than sent, so OnSettingPages runs from the message loop after the page's
        // call has returned. The 1 matters, since any other value makes that handler close the
        // window. Several posts in a row do no harm, because each one copies the whole records.
        if (m_view.GetSafeHwnd())
            m_view.PostMessage(ForgeIds::VmSettingPages, 1, 0);
    }

    CTraceforgeView& m_view;
};

// The pages edit these copies, and the defaults take them over only in OnSettingPages. Calling
// this again replaces the copies with the current defaults. Without a context the pointers stay as
// they were.
void CTraceforgeView::PointAttributesAtCopies() {
    CForgeContext* c = Context();
    if (!c)
        return;
    m_settingLine = c->Values().Defaults().LineRecord();
    m_settingRegion = c->Values().Defaults().GetDefaultSewAttr();
    // The pointers also serve as the sign that attributes are loaded: while either is null, the
    // host's GetDefaults returns null and OnSettingPages writes nothing. They point at members of
    // the view, so nothing has to be freed.
    m_pLineAttr = &m_settingLine;
    m_pRegionAttr = &m_settingRegion;
}

bool CTraceforgeView::CreateSettingWindow() {
    CForgeContext* c = Context();
    if (!c)
        return false;
    const int tool = c->Values().toolCode;
    // Tools 32 and 33 enable the line part, but only if the default line has a kind; tool 31
    // enables the region part. Tool 33 with line kind 0 therefore opens the window with both parts
    // off.
    m_bSettingLinePart = (tool == 32 || tool == 33) ? BOOL(c->Values().Defaults().LineRecord().kind != 0) : FALSE;
    m_bSettingRegionPart = tool == 31;
    // Done before the dialog is created, so the host has records to offer if the pages ask for
    // them while being built.
    PointAttributesAtCopies();
    SendMessage(ForgeIds::VmRealizePalette, WPARAM(GetSafeHwnd()), 0);
    // The owner is made before the dialog, which is given a reference to it, and is released after
    // it.
    m_pSettingOwner = std::make_unique<CSettingColourOwner>(*c);
    m_pSetting = std::make_unique<CSettingDlg>(*m_pSettingOwner, this, std::make_unique<CSettingAttrHost>(*this));
    // A failed creation undoes everything, so m_pSetting is null again and the next command can
    // try afresh.
    if (!m_pSetting->Create()) {
        m_pSetting.reset();
        m_pSettingOwner.reset();
        m_pLineAttr = nullptr;
        m_pRegionAttr = nullptr;
        return false;
    }
    PlaceToolWindow(*m_pSetting);
    return true;
}

void CTraceforgeView::PlaceToolWindow(CWnd& window) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !window.GetSafeHwnd())
        return;
    CRect own, frameRect, viewRect, area(0, 0, 0, 0);
    window.GetWindowRect(&own);
    frame->GetWindowRect(&frameRect);
    GetWindowRect(&viewRect);
    // If the work area cannot be read or is empty, the window simply stays where it was created.
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0) || area.IsRectEmpty())
        return;
    const CRect place = CommandRules::ToolWindowPlace(own, frameRect, viewRect, area);
    // SWP_NOSIZE makes the two zeros irrelevant: only the position changes, not the size, stacking
    // order or activation.
    window.SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window is destroyed while its object still exists, then the dialog goes, then its colour
// owner. Clearing the pointers makes a message already posted by TellView do nothing when it
// arrives late. With no window open, this only clears the pointers.
void CTraceforgeView::CloseSettingWindow() {
    if (m_pSetting && m_pSetting->GetSafeHwnd())
        m_pSetting->DestroyWindow();
    m_pSetting.reset();
    m_pSettingOwner.reset();
    m_pLineAttr = nullptr;
    m_pRegionAttr = nullptr;
}

void CTraceforgeView::OnAttrSetting() {
    if (m_bRealistic)
        return;
    // An existing window is only hidden or shown again, so its pages and records survive the
    // toggle. Only the first use creates one.
    if (m_pSetting) {
        m_pSetting->ShowWindow(m_pSetting->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        return;
    }
    if (CreateSettingWindow()) {
        m_pSetting->ShowPage(FALSE);
        m_pSetting->ShowWindow(SW_SHOW);
    }
}

void CTraceforgeView::OnUpdateAttrSetting(CCmdUI* ui) {
    ui->Enable(Stage() == 6 && Busy() == BUSY_IDLE);
    // A window that exists but is hidden is shown unchecked, matching the toggle in OnAttrSetting.
    ui->SetCheck(m_pSetting && m_pSetting->GetSafeHwnd() && m_pSetting->IsWindowVisible());
}

// Unlike the command, this never hides the window: it creates one if needed, chooses the page by
// whether wParam is 1, refreshes the pages and shows it.
LRESULT CTraceforgeView::OnOpenSetting(WPARAM wParam, LPARAM) {
    if (!m_pSetting && !CreateSettingWindow())
        return 0;
    m_pSetting->ShowPage(wParam == 1);
    m_pSetting->RefreshPages(FALSE);
    m_pSetting->ShowWindow(SW_SHOW);
    return 0;
}

LRESULT CTraceforgeView::OnLoadSetting(WPARAM wParam, LPARAM) {
    // Loading never opens a window. One created later reads the tool and the defaults for itself
    // in CreateSettingWindow.
    if (!m_pSetting)
        return 0;
    // Bit 1 enables the line part and bit 2 the region part, so 3 enables both. With 0 neither is
    // on, and the pages are refreshed with TRUE. Flags and records are set before the refresh,
    // because the pages read them through the host.
    m_bSettingLinePart = (wParam & 1) != 0;
    m_bSettingRegionPart = (wParam & 2) != 0;
    PointAttributesAtCopies();
    m_pSetting->SetColour();
    m_pSetting->RefreshPages(wParam == 0);
    return 0;
}

LRESULT CTraceforgeView::OnSettingPages(WPARAM wParam, LPARAM) {
    CForgeContext* c = Context();
    // Any value but 1 closes the window, even when there is no context or no records.
    if (wParam != 1) {
        CloseSettingWindow();
        return 0;
    }
    if (!c || !m_pLineAttr || !m_pRegionAttr)
        return 0;
    CTraceDefaultAttrs& defaults = c->Values().Defaults();
    // The chosen kind takes its own width and density; the rest is copied as the pages hold it.
    if (m_pLineAttr->kind >= TRACE_LINE_RUN && m_pLineAttr->kind <= TRACE_LINE_TRIPLE)
        defaults.SetDefaultLineKind(m_pLineAttr->kind);
    // Whole records replace the defaults, kinds included. The line copy comes after the kind call,
    // so the page's record has the last word.
    defaults.LineRecord() = *m_pLineAttr;
    defaults.RegionRecord() = *m_pRegionAttr;
    return 0;
}
