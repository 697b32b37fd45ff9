/*
 * Shows and edits a sewing pattern with its width and height, by slider in the simple mode and by
 * number boxes in the expert mode. CPatternBase holds the pattern, the two sizes and pointers to
 * the caller's "defined" flags, where 0 means a mixed selection; values come in through PushValue
 * and PushPattern, and edits set the flags and call NotifyChange. CMotifPatternBase adds the
 * arrange, offset, interval and pitch panels its variant row asks for, and CRegionStipplingMotif
 * puts a check box over such a motif panel. Setting a box's text runs its change handler at once,
 * so the order of assignments around SetValue matters.
 */
#include "editor/ui/attributes/panels/PatternPanels.h"

#include "geometry/Units.h"

#include "editor/ui/attributes/panels/LineNumPanels.h"
#include "editor/ui/attributes/panels/MotifArrangePanels.h"
#include "editor/ui/attributes/panels/RegionDetailPanels.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/ui/attributes/pane/TileBrowse.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"
#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The height's tip while it follows the width.
constexpr UINT kLinkedWhy = 9796;
} // namespace

namespace PatternPanels {

namespace {

using PF = SewAttrField;

// VariantOf picks rows by index, so their order must stay in step with the index names it uses.
// The line and stippling rows repeat one field for both directions of offset and interval, while
// the two region motifs have a separate field for each.
const MotifVariantRow kMotifVariants[] = {
    {"line motif", FALSE, 0, 6, 7, false, 2, PF::LineMotifPat, PF::LineMotifWidth, PF::LineMotifHeight,
     PF::LineMotifHArrange, PF::LineMotifVArrange, PF::LineMotifOffset, PF::LineMotifOffset, PF::LineMotifInterval,
     PF::LineMotifInterval},
    {"stippling motif", TRUE, 0, 91, 92, false, 6, PF::RegionStipplingMotifPat, PF::RegionStipplingMotifWidth,
     PF::RegionStipplingMotifHeight, PF::RegionStipplingMotifHArrange, PF::RegionStipplingMotifVArrange,
     PF::RegionStipplingMotifOffset, PF::RegionStipplingMotifOffset, PF::RegionStipplingMotifInterval,
     PF::RegionStipplingMotifInterval},
    {"region motif 1", TRUE, 1, 48, 49, true, -1, PF::RegionMotif1Pat, PF::RegionMotif1Width,
     PF::RegionMotif1Height, PF::RegionMotif1HArrange, PF::RegionMotif1VArrange, PF::RegionMotif1HOffset,
     PF::RegionMotif1VOffset, PF::RegionMotif1HInterval, PF::RegionMotif1VInterval},
    {"region motif 2", TRUE, 2, 55, 56, true, -1, PF::RegionMotif2Pat, PF::RegionMotif2Width,
     PF::RegionMotif2Height, PF::RegionMotif2HArrange, PF::RegionMotif2VArrange, PF::RegionMotif2HOffset,
     PF::RegionMotif2VOffset, PF::RegionMotif2HInterval, PF::RegionMotif2VInterval},
};

// The groups whose motif size follows a browse: line motifs of shapes, texts and monograms,
// region motif 1 of shapes and punched objects.
const char* const kMotifSizeStems[] = {"PathLineMotif",   "PathRegionMotif1",     "PunchBlockMotif1",
                                       "TextLineMotif",   "MonogramLineMotif"};

} // namespace

std::span<const MotifVariantRow> Variants() {
    return kMotifVariants;
}

// Motif 1 and 2 choose their row whatever the region flag says; for any other number the flag
// decides between stippling and line motif.
const MotifVariantRow& VariantOf(BOOL region, int motif) {
    if (motif == 1)
        return kMotifVariants[RegionMotif1];
    if (motif == 2)
        return kMotifVariants[RegionMotif2];
    return kMotifVariants[region ? StipplingMotif : LineMotif];
}

// The limits are whole numbers in units of the last decimal: 20 to 1000 with one decimal is 2.0 to
// 100.0 mm, and 8 to 394 with two decimals is 0.08 to 3.94 inch.
SizeRange MotifSizeRange(bool inch) {
    return inch ? SizeRange{8, 394, 2} : SizeRange{20, 1000, 1};
}

// A pattern's size is in hundredths of a millimetre, so 500 is 5.0 mm.
float NaturalSize(int sizeValue, bool inch) {
    const float mm = float(sizeValue) / 100.0f;
    return inch ? Units::MmToInchesSingle(mm) : mm;
}

// Writes the pattern's size as the default width and height of the listed groups, in both units
// whichever one is shown, so that a later change of unit finds a matching number.
void StoreMotifSizeDefaults(CSewAttrSet& set, int sizeValue) {
    // With 500 the metric number is 50 tenths of a millimetre; the inch number is 500 / 25.4 =
    // 19.7, rounded to 20 hundredths of an inch.
    const int metric = int(double(sizeValue) / 10.0 + 0.5);
    const int inch = Units::RoundHalfUp(Units::MmToInches(sizeValue));
    for (const char* stem : kMotifSizeStems)
        for (const char* side : {"Width", "Height"}) {
            // The names are put together as stem, side and unit, for example
            // PathLineMotifWidth10_mm. A name the key table does not know is passed over.
            const CString base = CString(stem) + side;
            if (const AttrSetKey* key = FindAttrSetKey((base + "10_mm").GetString()))
                set.SetNumber(*key, metric);
            if (const AttrSetKey* key = FindAttrSetKey((base + "100_inch").GetString()))
                set.SetNumber(*key, inch);
        }
}

CString SizeLabel(float width, float height, int decimals, const CString& unit, bool defined) {
    CString label;
    if (!defined) {
        label.Format("--- x --- %s", unit.GetString());
        return label;
    }
    CString format;
    // The first pass only writes the number of decimals into the format: 1 gives "%.1f x %.1f %s",
    // which the second pass fills with the sizes and the unit.
    format.Format("%%.%df x %%.%df %%s", decimals, decimals);
    label.Format(format.GetString(), double(width), double(height), unit.GetString());
    return label;
}

} // namespace PatternPanels

// ---- the preview ----

IMPLEMENT_DYNAMIC(CSewAttrStatic, CPaintedStatic)

BEGIN_MESSAGE_MAP(CSewAttrStatic, CPaintedStatic)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CSewAttrStatic::OnMouseMove(UINT flags, CPoint point) {
    // The preview covers part of the panel and takes the mouse moves there, so it asks the panel
    // to refresh its hint itself.
    if (auto* panel = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        panel->UpdateHint();
    CPaintedStatic::OnMouseMove(flags, point);
}

// ---- CPatternBase ----

IMPLEMENT_DYNAMIC(CPatternBase, CAttrSewFoldBase)

BEGIN_MESSAGE_MAP(CPatternBase, CAttrSewFoldBase)
ON_EN_CHANGE(CPatternBase::IDC_WIDTH, &CPatternBase::OnWidthChange)
ON_EN_CHANGE(CPatternBase::IDC_HEIGHT, &CPatternBase::OnHeightChange)
ON_EN_SETFOCUS(CPatternBase::IDC_WIDTH, &CPatternBase::OnSizeSetFocus)
ON_EN_SETFOCUS(CPatternBase::IDC_HEIGHT, &CPatternBase::OnSizeSetFocus)
ON_WM_HSCROLL()
ON_WM_PAINT()
ON_BN_CLICKED(CPatternBase::IDC_LINKED, &CPatternBase::OnLinkSizeClicked)
END_MESSAGE_MAP()

CPatternBase::CPatternBase(BOOL region, UINT templateId, CWnd* parent)
    : CAttrSewFoldBase(region, templateId, parent), m_bRegion(region) {
    // The browser is a replaceable callable. It edits a copy and hands the pattern back only on
    // IDOK; without a pane there is no host to open it with, which counts as cancelled.
    m_RunBrowser = [this](CWnd* owner, CTilePat& pattern, int mode) -> INT_PTR {
        if (!m_pPane)
            return IDCANCEL;
        CTileBrowse browse(mode, owner, m_pPane->Core().Host());
        browse.m_tilePat = pattern;
        const INT_PTR result = browse.DoModal();
        if (result == IDOK)
            pattern = browse.m_tilePat;
        return result;
    };
}

BOOL CPatternBase::OnInitDialog() {
    CAttrSewFoldBase::OnInitDialog();
    SetDefaultButtonIcon(IDC_DEFAULT);
    SetBrowseButtonIcon(IDC_BROWSE);
    // A square preview: as wide as it is high.
    CRect r;
    m_preview.GetWindowRect(&r);
    ScreenToClient(&r);
    // The height of the resource template is used for both sides, so the design box keeps its
    // proportions.
    m_preview.SetWindowPos(nullptr, 0, 0, r.Height(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_preview.m_Paint = [this](CDC* dc) { PaintPreview(dc); };
    for (CFloatEdit* edit : {&m_editWidth, &m_editHeight}) {
        edit->m_pNotifyWnd = m_pPane;
        edit->m_pIgnoreWnd = nullptr;
    }
    // The link box may already be checked by now, so the height is closed or opened to match
    // before the panel is first used.
    UpdateLinkedHeight();
    return TRUE;
}

void CPatternBase::DoDataExchange(CDataExchange* dx) {
    CAttrSewFoldBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIDTH, m_editWidth);
    DDX_Control(dx, IDC_HEIGHT, m_editHeight);
    DDX_Control(dx, IDC_WIDTH_SPIN, m_spinWidth);
    DDX_Control(dx, IDC_HEIGHT_SPIN, m_spinHeight);
    DDX_Control(dx, IDC_PREVIEW, m_preview);
    DDX_Control(dx, IDC_SLIDER, m_slider);
    DDX_Control(dx, IDC_END_LEFT, m_iconLeft);
    DDX_Control(dx, IDC_END_RIGHT, m_iconRight);
    DDX_Control(dx, IDC_LINKED, m_checkLinked);
    // Only reading from the controls is checked further, and only while the panel is enabled and
    // visible, so a closed panel cannot block the dialog with a bad number.
    if (!dx->m_bSaveAndValidate || !IsWindowEnabled() || !IsWindowVisible())
        return;
    // A size that is undefined has an empty box for a mixed selection; checking it would reject a
    // state that is allowed.
    if (m_pWidthDefined && *m_pWidthDefined && !m_editWidth.UpdateData(TRUE))
        dx->Fail();
    if (m_pHeightDefined && *m_pHeightDefined && !m_editHeight.UpdateData(TRUE))
        dx->Fail();
}

// The handle test lets this be asked before the check box is attached; the answer is then not
// linked.
BOOL CPatternBase::IsLinked() const {
    return m_checkLinked.GetSafeHwnd() && m_checkLinked.GetCheck() == BST_CHECKED;
}

// Puts a size in its box and takes over the caller's flag. The kept pointer comes by reference
// because the box's change handler reads the member during SetValue and has to see it cleared. A
// null flag leaves the earlier pointer in place.
void CPatternBase::ShowSize(CFloatEdit& edit, float value, int*& kept, int* defined) {
    if (defined && *defined == 0) {
        // Detached while the text empties, so that the edit's change does not define it.
        kept = nullptr;
        edit.SetValue(value, FALSE);
        kept = defined;
    } else {
        // The flag is taken over before the text changes, so that the change handler marks the new
        // selection's flag and not the previous one.
        if (defined)
            kept = defined;
        edit.SetValue(value, TRUE);
    }
}

// A null flag pointer replaces the pattern but keeps the flag already held. The caller owns the
// flag, which must stay alive while the panel can still write to it.
void CPatternBase::SetPattern(const CTilePat& pattern, int* defined) {
    m_pattern = pattern;
    if (defined)
        m_pPatternDefined = defined;
    DrawPreview();
}

void CPatternBase::SetPatternWidth(float value, int* defined) {
    m_fWidth = value;
    ShowSize(m_editWidth, value, m_pWidthDefined, defined);
    // Set a second time because SetValue ran OnWidthChange, which replaced m_fWidth with whatever
    // the box's text reads back as, such as an emptied box or a rounded number.
    m_fWidth = value;
    SyncSlider();
}

void CPatternBase::SetPatternHeight(float value, int* defined) {
    m_fHeight = value;
    ShowSize(m_editHeight, value, m_pHeightDefined, defined);
    // Restored for the same reason as the width: OnHeightChange has just read the box back into
    // it.
    m_fHeight = value;
    SyncSlider();
}

void CPatternBase::SetSizeRange(int min, int max, int decimals) {
    m_editWidth.SetFormat(min, max, decimals);
    m_editHeight.SetFormat(min, max, decimals);
    // The spin takes its limits as short, so a range has to stay within 32767; the motif ranges
    // end at 1000.
    for (CFloatSpinButtonCtrl* spin : {&m_spinWidth, &m_spinHeight})
        if (spin->GetSafeHwnd())
            spin->SetRange(short(min), short(max));
    if (m_slider.GetSafeHwnd())
        m_slider.SetRange(min, max, FALSE);
}

void CPatternBase::UpdateLinkedHeight() {
    const BOOL free = !IsLinked();
    EnableWithWhy(m_editHeight, free, kLinkedWhy);
    EnableWithWhy(m_spinHeight, free, kLinkedWhy);
}

void CPatternBase::SyncSlider() {
    // Positions count units of the last decimal: 5.0 mm with one decimal puts the slider at 50.
    // Only the width is shown by the slider, even where the height differs.
    if (m_slider.GetSafeHwnd())
        m_slider.SetPos(CEMath::round(double(m_fWidth) * CAttrNumSetBase::PowInt(10.0, m_editWidth.m_nDecimals)));
    UpdateSizeLabel();
}

void CPatternBase::UpdateSizeLabel() {
    CString unit;
    GetDlgItemText(IDC_WIDTH_UNIT, unit);
    // Both sizes must be defined; if one of them is mixed, the label shows dashes for both.
    const bool defined = m_pWidthDefined && m_pHeightDefined && *m_pWidthDefined && *m_pHeightDefined;
    if (GetDlgItem(IDC_VALUE))
        SetDlgItemText(IDC_VALUE,
                       PatternPanels::SizeLabel(m_fWidth, m_fHeight, m_editWidth.m_nDecimals, unit, defined));
}

void CPatternBase::DrawPreview() {
    // A hidden preview is drawn by its own paint when it shows.
    if (m_preview.GetSafeHwnd() && m_preview.IsWindowVisible())
        m_preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Paints the preview from the pattern held: paper first, then the filled areas, then the line
// pieces in black on top. A disabled preview is left unpainted, and an undefined or empty pattern
// shows bare paper.
void CPatternBase::PaintPreview(CDC* dc) {
    m_nAreasDrawn = 0;
    if (!m_preview.IsWindowEnabled())
        return;
    CRect client;
    m_preview.GetClientRect(&client);
    const COLORREF paper = GetSysColor(COLOR_BTNHIGHLIGHT);
    dc->FillSolidRect(&client, paper);
    CRect box = client;
    // One pixel less each way keeps the far edge visible: in a client 101 wide the box is 100, so
    // pattern x 1024 lands on pixel 100, the last one.
    box.right -= 1;
    box.bottom -= 1;
    if (!m_pPatternDefined || !*m_pPatternDefined || m_pattern.GetSize() == 0)
        return;
    bool areas = false;
    for (INT_PTR p = 0; p < m_pattern.GetSize(); ++p)
        areas |= m_pattern.GetAt(p).GetType() != PolyTypeLine;
    if (areas) {
        // Drawn aside and copied in one piece, under the lines.
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(dc, box.Width(), box.Height());
        CBitmap* old = memory.SelectObject(&bitmap);
        const CRect local(0, 0, box.Width(), box.Height());
        memory.FillSolidRect(&local, paper);
        PatternPanels::DrawPatternAreas(&memory, m_pattern, local);
        dc->BitBlt(1, 1, box.Width() - 1, box.Height() - 1, &memory, 1, 1, SRCCOPY);
        // The bitmap has to leave the memory DC before either is destroyed at the end of this
        // block.
        memory.SelectObject(old);
        for (INT_PTR p = 0; p < m_pattern.GetSize(); ++p)
            m_nAreasDrawn += m_pattern.GetAt(p).GetType() != PolyTypeLine;
    }
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    for (INT_PTR p = 0; p < m_pattern.GetSize(); ++p) {
        const CPatData& piece = m_pattern.GetAt(p);
        // The areas are already in place, so just the line pieces remain; of each one the first
        // polygon is drawn, as an open line.
        if (piece.GetType() != PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        const CPoints line = piece.GetPolyAt(0);
        for (int i = 0; i < line.GetSize(); ++i) {
            CPoint point;
            line.GetAt(i, &point);
            const CPoint q = PatternPanels::PreviewPoint(point, box.Width(), box.Height());
            if (i == 0)
                dc->MoveTo(q.x, q.y);
            else
                dc->LineTo(q.x, q.y);
        }
    }
    dc->SelectObject(oldPen);
}

void CPatternBase::BrowsePattern(int mode) {
    if (!m_RunBrowser)
        return;
    // The browser works on a copy, so that cancelling, or confirming the same pattern, leaves the
    // panel and its flags untouched.
    CTilePat chosen = m_pattern;
    if (m_RunBrowser(this, chosen, mode) != IDOK || chosen == m_pattern)
        return;
    if (m_pPatternDefined)
        *m_pPatternDefined = 1;
    m_pattern = chosen;
    // A new pattern brings its own size, which replaces both width and height in the unit shown.
    const float size = PatternPanels::NaturalSize(m_pattern.m_wSize, InchUnit() != 0);
    SetPatternWidth(size, nullptr);
    SetPatternHeight(size, nullptr);
    DrawPreview();
    NotifyChange(FALSE);
    if (m_pPane && m_pPane->GetSafeHwnd())
        m_pPane->Invalidate();
}

// Shows or hides the number boxes, then settles whether the height can be used. Callers that show
// the boxes rely on this to close the height again while the sizes are linked.
void CPatternBase::ShowEdit(int nCmdShow) {
    for (int id : {IDC_HEIGHT, IDC_HEIGHT_SPIN, IDC_HEIGHT_UNIT, IDC_WIDTH, IDC_WIDTH_SPIN, IDC_WIDTH_UNIT, IDC_LINKED})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(nCmdShow);
    // The height follows the width while linked, and is never open while the width is closed.
    const BOOL open = (nCmdShow != SW_SHOW || !IsLinked()) && m_editWidth.IsWindowEnabled();
    // The reason is given only where the link is what closes the height; otherwise the tip is
    // cleared with 0.
    const UINT why = nCmdShow == SW_SHOW && IsLinked() ? kLinkedWhy : 0;
    EnableWithWhy(m_editHeight, open, why);
    EnableWithWhy(m_spinHeight, open, why);
}

void CPatternBase::ShowSlider(int nCmdShow) {
    for (int id : {IDC_SLIDER, IDC_VALUE, IDC_END_LEFT, IDC_END_RIGHT})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(nCmdShow);
}

void CPatternBase::ShowPatternControls(int nCmdShow) {
    for (int id : {IDC_BROWSE, IDC_PREVIEW, IDC_DEFAULT})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(nCmdShow);
    ShowEdit(nCmdShow);
    ShowSlider(nCmdShow);
}

void CPatternBase::MoveDefaultButton(int x, int y) {
    if (CWnd* button = GetDlgItem(IDC_DEFAULT))
        button->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Simple mode shows the slider and hides the boxes, expert mode the reverse. The default button is
// a single control, so it moves to the right of whichever set is showing.
void CPatternBase::ApplyDisplayMode() {
    if (!ExpertMode()) {
        // Until a width has been pushed there is no flag and no size to put on the slider.
        if (m_pWidthDefined)
            SyncSlider();
        ShowSlider(SW_SHOW);
        ShowEdit(SW_HIDE);
        CRect slider;
        m_slider.GetWindowRect(&slider);
        ScreenToClient(&slider);
        MoveDefaultButton(slider.right + 30, slider.top);
    } else {
        ShowSlider(SW_HIDE);
        ShowEdit(SW_SHOW);
        if (CWnd* unit = GetDlgItem(IDC_WIDTH_UNIT)) {
            CRect r;
            unit->GetWindowRect(&r);
            ScreenToClient(&r);
            MoveDefaultButton(r.right, r.top - 10);
        }
    }
    CAttrSewFoldBase::ApplyDisplayMode();
}

// Works out the panel's height from what is showing, resizes it and then lets the parent do the
// same, so that a fold moves everything below it.
void CPatternBase::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    int height = 0;
    if (IsFolded()) {
        ShowPatternControls(SW_HIDE);
        if (CWnd* caption = GetDlgItem(IDC_CAPTION)) {
            CRect r;
            caption->GetWindowRect(&r);
            ScreenToClient(&r);
            // Folded, only the caption and a margin of 5 pixels remain.
            height = r.bottom + 5;
        }
    } else {
        ShowPatternControls(SW_SHOW);
        // ShowPatternControls has just shown both the slider and the boxes, so one of the two sets
        // has to be hidden again for the mode.
        if (!ExpertMode()) {
            ShowEdit(SW_HIDE);
            ShowSlider(SW_SHOW);
            CRect r;
            m_preview.GetWindowRect(&r);
            ScreenToClient(&r);
            // In the simple mode the panel ends 8 pixels below the preview; child panels placed
            // lower are clipped away without being hidden.
            height = r.bottom + 8;
        } else {
            ShowEdit(SW_SHOW);
            ShowSlider(SW_HIDE);
            // Everything inside, hidden windows and the motif's panels included.
            for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
                CRect r;
                child->GetWindowRect(&r);
                ScreenToClient(&r);
                height = std::max(height, int(r.bottom));
            }
        }
    }
    CRect own;
    GetWindowRect(&own);
    SetWindowPos(nullptr, 0, 0, own.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The parent goes last because it measures this panel at its new height.
    if (auto* parent = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        parent->RecalcLayout();
}

void CPatternBase::DrawSliderIcons() {
    // Loaded once: a new icon repaints its static, which must not paint the panel again.
    if (!m_iconLeft.GetOwnedIcon())
        m_iconLeft.SetIcon(AfxGetResourceHandle(), WORD(kSliderLeftIcon));
    if (!m_iconRight.GetOwnedIcon())
        m_iconRight.SetIcon(AfxGetResourceHandle(), WORD(kSliderRightIcon));
}

// Marks what the two sizes mean: an upright arrow 5 pixels to the right of the preview for the
// height, and a level one 5 pixels below it for the width.
void CPatternBase::DrawSizeArrows(CDC* dc) {
    CRect r;
    m_preview.GetWindowRect(&r);
    ScreenToClient(&r);
    DrawVertArrow(dc, r.right + 5, r.bottom - 1, r.right + 5, r.top, FALSE);
    DrawHorzArrow(dc, r.left, r.bottom + 5, r.right - 1, r.bottom + 5, FALSE);
}

void CPatternBase::OnPaint() {
    // Made before the fold test on purpose: its constructor validates the window, and without that
    // Windows would keep sending WM_PAINT to a folded panel.
    CPaintDC dc(this);
    // Folded, the preview is hidden and its measures with it.
    if (IsFolded())
        return;
    if (ExpertMode())
        DrawSizeArrows(&dc);
    else
        DrawSliderIcons();
}

void CPatternBase::OnWidthChange() {
    m_fWidth = m_editWidth.GetValue();
    // Detached, the width is being emptied for a mixed selection: the height stays as it is.
    if (!m_pWidthDefined)
        return;
    *m_pWidthDefined = 1;
    // While linked, the height copies the width and its flag is set first, so both sizes are
    // defined when the pane hears of the change.
    if (IsLinked() && m_pHeightDefined) {
        *m_pHeightDefined = 1;
        m_fHeight = m_fWidth;
        // This runs OnHeightChange as well, so a linked edit notifies for the height before it
        // does for the width.
        m_editHeight.SetValue(m_fHeight, TRUE);
    }
    SelectSizeHint();
    NotifyChange(TRUE);
}

void CPatternBase::OnHeightChange() {
    m_fHeight = m_editHeight.GetValue();
    if (m_pHeightDefined)
        *m_pHeightDefined = 1;
    SelectSizeHint();
    NotifyChange(TRUE);
}

void CPatternBase::OnSizeSetFocus() {
    SelectSizeHint();
    RepaintPane();
}

// A move of the slider sets width and height to the same size and defines both, whether or not the
// link box is checked.
void CPatternBase::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd* from = bar;
    // The slider arrives as a CScrollBar pointer, so it is recognised by its window handle. The
    // pointer is null for the window's own scroll bar.
    if (from && from->GetSafeHwnd() == m_slider.GetSafeHwnd()) {
        if (m_pWidthDefined)
            *m_pWidthDefined = 1;
        if (m_pHeightDefined)
            *m_pHeightDefined = 1;
        // The reverse of SyncSlider: position 125 with one decimal is 12.5, with two decimals
        // 1.25.
        const float size =
            float(double(m_slider.GetPos()) / CAttrNumSetBase::PowInt(10.0, m_editWidth.m_nDecimals));
        m_fWidth = m_fHeight = size;
        // No NotifyChange is needed here, because setting the boxes runs their change handlers,
        // which report it.
        m_editWidth.SetValue(size, TRUE);
        m_editHeight.SetValue(size, TRUE);
        // The change handlers have read the sizes back from the text, so the slider's exact size
        // is put back before the label is written.
        m_fWidth = m_fHeight = size;
        UpdateSizeLabel();
    }
    CAttrSewFoldBase::OnHScroll(code, pos, bar);
}

void CPatternBase::OnLinkSizeClicked() {
    // Unlinking only opens the height; both sizes stay as they are and nothing is reported.
    if (!IsLinked()) {
        EnableWithWhy(m_editHeight, TRUE, 0);
        EnableWithWhy(m_spinHeight, TRUE, 0);
        return;
    }
    // Linking gives the height the width's number. Without both flags no selection has been pushed
    // yet, and the boxes are just closed.
    if (m_pWidthDefined && m_pHeightDefined) {
        *m_pWidthDefined = 1;
        *m_pHeightDefined = 1;
        const float size = m_editWidth.GetValue();
        m_fWidth = m_fHeight = size;
        m_editWidth.SetValue(size, TRUE);
        m_editHeight.SetValue(size, TRUE);
        m_fWidth = m_fHeight = size;
    }
    SelectSizeHint();
    EnableWithWhy(m_editHeight, FALSE, kLinkedWhy);
    EnableWithWhy(m_spinHeight, FALSE, kLinkedWhy);
}

// Width and height are taken here and other fields go on to the base class. m_bHasFields guards
// the comparison, since m_Fields means nothing until a derived class has filled it.
BOOL CPatternBase::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (m_bHasFields && field == m_Fields.width)
        SetPatternWidth(value.AsFloat(), defined);
    else if (m_bHasFields && field == m_Fields.height)
        SetPatternHeight(value.AsFloat(), defined);
    else
        return CAttrSewFoldBase::PushValue(field, value, defined);
    return TRUE;
}

BOOL CPatternBase::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (m_bHasFields && (field == m_Fields.width || field == m_Fields.height)) {
        value.measure = field == m_Fields.width ? m_fWidth : m_fHeight;
        // The whole-number form drops the fraction, so 5.7 gives 5; the exact size is in measure.
        value.number = int(value.measure);
        return TRUE;
    }
    return CAttrSewFoldBase::PullValue(field, value);
}

BOOL CPatternBase::PushPattern(SewAttrField field, const CTilePat& pattern, int* defined) {
    if (!m_bHasFields || field != m_Fields.pattern)
        return CAttrSewFoldBase::PushPattern(field, pattern, defined);
    SetPattern(pattern, defined);
    return TRUE;
}

BOOL CPatternBase::PullPattern(SewAttrField field, CTilePat& pattern) {
    if (!m_bHasFields || field != m_Fields.pattern)
        return CAttrSewFoldBase::PullPattern(field, pattern);
    pattern = m_pattern;
    return TRUE;
}

// ---- CMotifPatternBase ----

IMPLEMENT_DYNAMIC(CMotifPatternBase, CPatternBase)

BEGIN_MESSAGE_MAP(CMotifPatternBase, CPatternBase)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CMotifPatternBase::OnDefaultButton)
ON_BN_CLICKED(CAttrBaseDialog::IDC_BROWSE, &CMotifPatternBase::OnBrowseClicked)
ON_STN_CLICKED(CPatternBase::IDC_PREVIEW, &CMotifPatternBase::OnBrowseClicked)
END_MESSAGE_MAP()

CMotifPatternBase::CMotifPatternBase(BOOL region, int motif, CWnd* parent)
    : CPatternBase(region, IDD, parent), m_nMotif(motif), m_Row(PatternPanels::VariantOf(region, motif)) {
    // The fields must be known before the panel is created, so that a value pushed to it finds its
    // place.
    m_Fields = {m_Row.pattern, m_Row.width, m_Row.height};
    m_bHasFields = true;
    // Called here and not in CPatternBase, because while a base constructor runs, virtual calls do
    // not reach this class's overrides.
    CreatePanel();
    // A starting size of 5.0 mm, used by RestoreDefault until a pattern with its own size is set.
    m_pattern.m_wSize = 500;
}

BOOL CMotifPatternBase::OnInitDialog() {
    CPatternBase::OnInitDialog();
    CWnd* caption = GetDlgItem(IDC_CAPTION);
    // Motif 0 is the line or stippling motif; only region motifs 1 and 2 keep a working fold
    // button.
    if (m_nMotif == 0) {
        // A motif of its own stands open: no fold button, a caption that is only a caption.
        CWnd* fold = GetDlgItem(IDC_FOLD);
        if (fold && caption) {
            CRect f, c;
            fold->GetWindowRect(&f);
            ScreenToClient(&f);
            caption->GetWindowRect(&c);
            ScreenToClient(&c);
            caption->SetWindowPos(nullptr, f.left, c.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            caption->ModifyStyle(SS_NOTIFY, 0);
        }
        if (fold) {
            fold->ShowWindow(SW_HIDE);
            fold->EnableWindow(FALSE);
        }
        SetItemFont(IDC_CAPTION, TRUE, 0);
    } else {
        SetItemFont(IDC_CAPTION, TRUE, 1);
    }
    CRect own;
    GetWindowRect(&own);
    // The child panels are stacked below the template's own controls: y is the next free position
    // and extent the size needed so far, both updated through pointers as each panel is added.
    int y = own.Height();
    SIZE extent{own.Width(), y};
    const BOOL region = m_bRegion;
    const auto add = [&](auto* child) {
        AddChildPanel(child, &y, &extent);
        child->ShowWindow(SW_SHOW);
        return child;
    };
    m_pHArrange = add(new CMotifArrange(region, 0, this));
    m_pVArrange = add(new CMotifArrange(region, 1, this));
    m_pOffset = add(new CMotifOffset(region, 0, this));
    // Rows without a vertical part have one offset and one interval field for both directions, so
    // a second panel would edit the same value.
    if (m_Row.vertical)
        m_pVOffset = add(new CMotifOffset(region, 1, this));
    m_pInterval = add(new CMotifInterval(region, 0, this));
    if (m_Row.vertical)
        m_pVInterval = add(new CMotifInterval(region, 1, this));
    // A negative use means no pitch panel. At most one of the two pointers is set, which is why
    // SetRunPitch and GetRunPitch test them before use.
    if (m_Row.pitchUse >= 0) {
        if (region)
            m_pStepPitch = add(new CRegionStepPitch(m_Row.pitchUse, this));
        else
            m_pRunPitch = add(new CLineRunPitch(m_Row.pitchUse, this));
    }
    SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes after the child panels exist, so that setting the unit finds the whole panel built.
    ApplyUnit();
    return TRUE;
}

void CMotifPatternBase::ApplyUnit() {
    const PatternPanels::SizeRange range = PatternPanels::MotifSizeRange(InchUnit() != 0);
    SetSizeRange(range.min, range.max, range.decimals);
    const UINT unit = InchUnit() ? 842 : 841;
    SetItemText(IDC_WIDTH_UNIT, unit);
    SetItemText(IDC_HEIGHT_UNIT, unit);
    CPatternBase::ApplyUnit();
}

// Only the hint number is stored in the pane's core; the motif's row supplies it, so each variant
// explains its own size.
void CMotifPatternBase::SelectSizeHint() {
    if (m_pPane)
        m_pPane->Core().HintId = m_Row.sizeHint;
}

void CMotifPatternBase::SetCaption(UINT stringId) {
    SetItemText(IDC_CAPTION, stringId);
}

void CMotifPatternBase::SetHArrange(int value, int* defined) {
    if (m_pHArrange)
        m_pHArrange->SetValue(value, defined);
}

void CMotifPatternBase::SetVArrange(int value, int* defined) {
    if (m_pVArrange)
        m_pVArrange->SetValue(value, defined);
}

// The flag decides which pitch panel is meant; a motif without one ignores the value, and
// GetRunPitch then returns 0.
void CMotifPatternBase::SetRunPitch(float value, int* defined) {
    if (m_bRegion && m_pStepPitch)
        m_pStepPitch->SetValue(value, defined);
    else if (!m_bRegion && m_pRunPitch)
        m_pRunPitch->SetValue(value, defined);
}

float CMotifPatternBase::GetRunPitch() const {
    if (m_bRegion)
        return m_pStepPitch ? m_pStepPitch->GetValue() : 0.0f;
    return m_pRunPitch ? m_pRunPitch->GetValue() : 0.0f;
}

void CMotifPatternBase::SetFolded(BOOL folded) {
    // OnFold toggles, so it is called only when the state differs. Both sides are compared as
    // truth values, since a BOOL can hold any non-zero number.
    if ((IsFolded() != FALSE) != (folded != FALSE))
        OnFold();
}

void CMotifPatternBase::RestoreDefault() {
    // A motif's default size is its pattern's natural size, whatever the target.
    const float size = PatternPanels::NaturalSize(m_pattern.m_wSize, InchUnit() != 0);
    // Null keeps the flags already held, and the change handlers then mark both sizes as defined.
    SetPatternWidth(size, nullptr);
    SetPatternHeight(size, nullptr);
    SelectSizeHint();
    NotifyChange(TRUE);
}

void CMotifPatternBase::OnBrowse() {
    // Browsing goes first, because the defaults below are taken from the size of the pattern held
    // afterwards.
    BrowsePattern(1);
    // Written whether or not a new pattern was taken.
    if (m_pPane)
        PatternPanels::StoreMotifSizeDefaults(m_pPane->Core().SewAttrSet, m_pattern.m_wSize);
}

// ---- CRegionStipplingMotif ----

IMPLEMENT_DYNAMIC(CRegionStipplingMotif, CAttrSewFoldBase)

BEGIN_MESSAGE_MAP(CRegionStipplingMotif, CAttrSewFoldBase)
ON_BN_CLICKED(CRegionStipplingMotif::IDC_USE, &CRegionStipplingMotif::OnUseMotifClicked)
END_MESSAGE_MAP()

CRegionStipplingMotif::CRegionStipplingMotif(CWnd* parent) : CAttrSewFoldBase(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionStipplingMotif::OnInitDialog() {
    CAttrSewFoldBase::OnInitDialog();
    SetItemFont(IDC_USE, TRUE, 0);
    CRect own;
    GetWindowRect(&own);
    int y = own.Height();
    SIZE extent{own.Width(), y};
    // TRUE with motif 0 selects the stippling row, so this child has its own pattern, size and
    // pitch fields.
    m_pMotifPattern = new CMotifPatternBase(TRUE, 0, this);
    AddChildPanel(m_pMotifPattern, &y, &extent);
    m_pMotifPattern->ShowWindow(SW_SHOW);
    SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The motif's controls start in step with the check box, closed as long as it is unchecked.
    EnableTree(m_pMotifPattern, GetUseMotif());
    return TRUE;
}

void CRegionStipplingMotif::DoDataExchange(CDataExchange* dx) {
    CAttrSewFoldBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_USE, m_checkUse);
}

void CRegionStipplingMotif::RecalcLayout() {
    FitToChild(m_pMotifPattern);
}

// Sets the check box only; opening and closing the panels is left to EnableMotif. SetCheck sends
// no click message, so showing a selection does not count as an edit.
void CRegionStipplingMotif::SetUseMotif(BOOL use, int* defined) {
    if (defined)
        m_pUseDefined = defined;
    // A mixed selection, where the flag is 0, shows as unchecked even if the value passed in is
    // true.
    const BOOL checked = use && (!m_pUseDefined || *m_pUseDefined);
    m_checkUse.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CRegionStipplingMotif::GetUseMotif() const {
    return m_checkUse.GetSafeHwnd() && m_checkUse.GetCheck() == BST_CHECKED;
}

// The motif and the fill parameter panels exclude each other: turning one on closes the other.
// Under a parent that is not a CRegionSewRoot only the motif's own controls change.
void CRegionStipplingMotif::EnableMotif(BOOL use) {
    if (auto* root = dynamic_cast<CRegionSewRoot*>(GetParent()))
        root->EnableFillParameterPanels(!use);
    EnableTree(m_pMotifPattern, use);
    // Opening the whole tree can also open a linked height, so this has to follow it and close the
    // height again.
    if (use && m_pMotifPattern)
        m_pMotifPattern->UpdateLinkedHeight();
}

void CRegionStipplingMotif::OnUseMotifClicked() {
    // Must come before the redraw, since a preview that is still disabled paints nothing.
    EnableMotif(GetUseMotif());
    if (m_pMotifPattern)
        m_pMotifPattern->DrawPreview();
    // Set before the notification, so that whoever handles the change finds the value defined.
    if (m_pUseDefined)
        *m_pUseDefined = 1;
    NotifyChange(FALSE);
}

BOOL CRegionStipplingMotif::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != SewAttrField::RegionStipplingMotifUse)
        return CAttrSewFoldBase::PushValue(field, value, defined);
    SetUseMotif(value.number != 0, defined);
    return TRUE;
}

BOOL CRegionStipplingMotif::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != SewAttrField::RegionStipplingMotifUse)
        return CAttrSewFoldBase::PullValue(field, value);
    // The check box is the only store of this value, so a mixed selection reads as 0 here.
    value.number = GetUseMotif();
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}
