/*
 * Paints a ruler beside the editing view and keeps up to two inverted cursor marks on it. DoPaint
 * has DrawRuler build the scale in a memory bitmap and copies it to the screen; the view's own
 * mapping turns design units into view pixels, RulerRules picks the ticks, and Offset shifts them
 * to the ruler. SetCursorMark works directly on the screen, so m_nMark has to agree with what is
 * drawn there, which is why DoPaint resets it.
 */
#include "editor/ui/frame/rulers/RulerBar.h"

#include "editor/ui/frame/PaneLook.h"
#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/rulers/RulerRules.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"
#include "platform/ui/app/Cursors.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CRulerBar, CPane)
    ON_WM_CREATE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CRulerBar::CRulerBar() {
    if (CWinApp* app = AfxGetApp())
        m_nUnit = int(app->GetProfileInt("Hoopdesk", "SystemUnit", 0));
}

CRulerBar::~CRulerBar() {
    // Done here because the object is still a CRulerBar: in the base destructor its overrides
    // would no longer be reached.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CRulerBar::Create(CWnd* parent, DWORD style, UINT id) {
    // Must be set before CreateEx, which runs OnCreate, and through it CreateFonts, before it
    // returns; the fonts are turned by the orientation.
    m_nOrientation = (style & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) ? Horizontal : Vertical;
    // The ruler paints all of itself: no background brush is needed.
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, cls, nullptr, style | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // The mask drops the high window-style bits such as WS_CHILD and WS_VISIBLE, which do not
    // belong in a pane style.
    DWORD pane = style & 0x0040FFFF;
    // Both branches set two borders and clear the other two, so the caller's border bits have no
    // effect. One border remains across the ruler, and CalcFixedLayout counts it as 2 pixels.
    if (m_nOrientation == Horizontal)
        pane = (pane | CBRS_BORDER_TOP | CBRS_BORDER_LEFT) & ~(CBRS_BORDER_BOTTOM | CBRS_BORDER_RIGHT);
    else
        pane = (pane | CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM) & ~(CBRS_BORDER_TOP | CBRS_BORDER_RIGHT);
    SetPaneStyle(pane);
    CreateFonts();
    return TRUE;
}

int CRulerBar::OnCreate(LPCREATESTRUCT cs) {
    if (CPane::OnCreate(cs) == -1)
        return -1;
    CreateFonts();
    return 0;
}

void CRulerBar::CreateFonts() {
    // Create reaches this method twice, once through OnCreate and once directly; deleting first
    // lets the second call replace the fonts.
    m_fontLabel.DeleteObject();
    m_fontCorner.DeleteObject();
    LOGFONT font{};
    // A negative height asks for the character height without the internal leading. The angle is
    // in tenths of a degree: 900 makes the vertical ruler's text read upwards.
    font.lfHeight = -8;
    font.lfEscapement = font.lfOrientation = m_nOrientation == Vertical ? 900 : 0;
    font.lfWeight = 400;
    font.lfCharSet = 0;
    font.lfPitchAndFamily = 2;
    std::strcpy(font.lfFaceName, "Small Fonts");
    m_fontCorner.CreateFontIndirect(&font);
    font.lfHeight = -10;
    std::strcpy(font.lfFaceName, "Arial");
    m_fontLabel.CreateFontIndirect(&font);
}

BOOL CRulerBar::SaveState(LPCTSTR, int, UINT) {
    // The ruler keeps no docking state: the frame's ruler setting decides.
    return TRUE;
}

CSize CRulerBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    // The pane's border across the ruler: two pixels on its top or left edge.
    const DWORD across = m_nOrientation == Horizontal ? (CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM)
                                                      : (CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT);
    // With its border the ruler is 16 + 2 = 18 pixels thick, the same 18 at which InvertMark ends
    // its lines.
    const int thickness = 16 + ((GetPaneStyle() & across) ? 2 : 0);
    if (m_nOrientation == Horizontal)
        return CSize(stretch && horizontal ? 32767 : 0, thickness);
    return CSize(thickness, stretch && !horizontal ? 32767 : 0);
}

CView* CRulerBar::EditingView() const {
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(GetParent());
    CView* view = frame ? frame->GetActiveView() : nullptr;
    // A view that is not an IEditingView counts as no view: the ruler then paints no scale and the
    // corner posts nothing.
    return dynamic_cast<IEditingView*>(view) ? view : nullptr;
}

int CRulerBar::Offset() const {
    CView* view = EditingView();
    if (!view)
        return 2;
    CRect viewRect, rulerRect;
    view->GetWindowRect(&viewRect);
    GetWindowRect(&rulerRect);
    // Both rectangles are in screen coordinates, so the difference is independent of the frame's
    // position. A view starting 20 pixels to the right of the ruler gives 22, which puts view
    // pixel 0 at ruler pixel 22.
    return m_nOrientation == Horizontal ? viewRect.left - rulerRect.left + 2 : viewRect.top - rulerRect.top + 2;
}

void CRulerBar::SetCursorMark(int x, int y, int index) {
    index &= 1;
    const int position = m_nOrientation == Horizontal ? x : y;
    if (position == m_nMark[index])
        return;
    // Without a window there is nothing to invert; only the position is kept, with any negative
    // value stored as -1.
    if (!GetSafeHwnd()) {
        m_nMark[index] = std::max(position, -1);
        return;
    }
    CWindowDC dc(this);
    // R2_NOT inverts the pixels, so drawing the same line again restores them. Moving a mark from
    // 40 to 55 at offset 22 inverts 62 to erase it and then 77 to show it.
    const int mode = dc.SetROP2(R2_NOT);
    const int off = Offset();
    if (m_nMark[index] >= 0)
        InvertMark(dc, m_nMark[index] + off);
    if (position >= 0)
        InvertMark(dc, position + off);
    m_nMark[index] = position >= 0 ? position : -1;
    dc.SetROP2(mode);
}

void CRulerBar::InvertMark(CDC& dc, int position) {
    if (m_nOrientation == Horizontal) {
        dc.MoveTo(position, 2);
        dc.LineTo(position, 18);
    } else {
        dc.MoveTo(2, position);
        dc.LineTo(18, position);
    }
}

void CRulerBar::OnLButtonUp(UINT flags, CPoint point) {
    // Only the horizontal ruler has the corner. The command asks for the other unit and is posted,
    // so it is handled after this method returns; m_nUnit itself changes only through SetUnit.
    if (m_nOrientation == Horizontal && CRect(0, 0, 16, 16).PtInRect(point))
        if (CView* view = EditingView())
            view->PostMessage(WM_COMMAND, m_nUnit == 1 ? CommandMillimetres : CommandInches,
                              reinterpret_cast<LPARAM>(m_hWnd));
    CPane::OnLButtonUp(flags, point);
}

void CRulerBar::DoPaint(CDC* dc) {
    CView* view = EditingView();
    // Measured at the first paint that has a view and then kept. It adds the view's left inset to
    // the ruler's height, or is just the top inset for the vertical ruler, and marks the stretch
    // that the scale leaves free.
    if (m_nCornerSize == -1 && view) {
        CRect client, outer, inner;
        GetClientRect(&client);
        view->GetWindowRect(&outer);
        view->GetClientRect(&inner);
        view->ClientToScreen(&inner);
        m_nCornerSize = m_nOrientation == Horizontal ? client.Height() + (inner.left - outer.left)
                                                     : inner.top - outer.top;
    }
    // Every repaint takes the marks away; the next mouse report draws them again.
    m_nMark[0] = m_nMark[1] = -1;
    CPane::DoPaint(dc);
    if (!view)
        return;
    CRect scale;
    GetClientRect(&scale);
    const DWORD viewStyle = view->GetStyle();
    if (m_nOrientation == Horizontal) {
        scale.top += 2;
        // The scale stops 20 pixels short where the view's style includes a scroll bar at that
        // end.
        if (viewStyle & WS_VSCROLL)
            scale.right -= 20;
    } else {
        scale.left += 2;
        scale.bottom -= (viewStyle & WS_HSCROLL) ? 20 : 2;
    }
    if (scale.IsRectEmpty())
        return;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, scale.Width(), scale.Height()))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    DrawRuler(&memory, CRect(0, 0, scale.Width(), scale.Height()));
    // The bitmap uses the ruler's own client coordinates: source and destination both start 2
    // pixels in across the ruler, so nothing shifts in the copy.
    if (m_nOrientation == Horizontal) {
        dc->ExcludeClipRect(0, 0, 2, scale.bottom);
        dc->BitBlt(scale.left, scale.top, scale.Width(), scale.Height(), &memory, 0, 2, SRCCOPY);
    } else {
        dc->BitBlt(scale.left, scale.top, scale.Width(), scale.Height(), &memory, 2, 0, SRCCOPY);
    }
    // The bitmap is destroyed before the memory context, and GDI cannot delete a bitmap that is
    // still selected.
    memory.SelectObject(old);
}

void CRulerBar::DrawUnitCorner(CDC* dc) {
    CRect corner(2, 2, 15, 15);
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    dc->FrameRect(&corner, &frame);
    CFont* old = dc->SelectObject(&m_fontCorner);
    const int mode = dc->SetBkMode(TRANSPARENT);
    // With this alignment the point (8, 11) is the middle of the text's baseline, not its top left
    // corner.
    const UINT align = dc->SetTextAlign(TA_BASELINE | TA_CENTER);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const CString text = m_nUnit == 0 ? "mm" : "in.";
    dc->ExtTextOut(8, 11, ETO_CLIPPED, &corner, text, nullptr);
    dc->SetTextAlign(align);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CRulerBar::DrawRuler(CDC* dc, const CRect& scale) {
    CView* view = EditingView();
    CClientDC viewDc(view);
    // The view sets its mapping on the context here, so the conversions below follow its zoom and
    // scrolling. There must be a view; DoPaint returns earlier without one.
    view->OnPrepareDC(&viewDc);
    dc->FillSolidRect(&scale, GetPaneBackColor());
    const bool horizontal = m_nOrientation == Horizontal;
    // The corner has to be drawn before its area is excluded from clipping; after that the page
    // stretch and the ticks cannot cover it.
    if (horizontal)
        DrawUnitCorner(dc);
    if (horizontal)
        dc->ExcludeClipRect(0, 0, m_nCornerSize, scale.Height());
    else
        dc->ExcludeClipRect(0, 0, scale.Width(), m_nCornerSize);
    // Stands in when no document is found: 2000 design units are 200 mm, with the scale's zero at
    // 1000.
    CRect page(0, 0, 2000, 2000);
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(GetParent()))
        if (IEditorApplication* app = GetEditorApplication())
            if (IEditorDocument* document = app->EditorDocumentOf(frame->GetActiveDocument()))
                page = document->GetPageRect();
    CRect pixels = page;
    viewDc.LPtoDP(&pixels);
    // A mapping whose axis runs the other way would give a negative width or height.
    pixels.NormalizeRect();
    const int off = Offset();
    if (horizontal)
        dc->FillSolidRect(pixels.left + off, scale.top + 2, pixels.Width(), scale.Height() - 4, GetSysColor(COLOR_WINDOW));
    else
        dc->FillSolidRect(scale.left + 2, pixels.top + off, scale.Width() - 4, pixels.Height(), GetSysColor(COLOR_WINDOW));
    const auto toPixel = [&](int design) {
        POINT p = horizontal ? POINT{design, 0} : POINT{0, design};
        viewDc.LPtoDP(&p, 1);
        return horizontal ? int(p.x) : int(p.y);
    };
    // Converting both corners and taking their distance cancels the scroll position, so only the
    // zoom affects the result.
    const auto span = [&](int length) {
        CRect square(0, 0, length, length);
        viewDc.LPtoDP(&square);
        square.NormalizeRect();
        return horizontal ? square.Width() : square.Height();
    };
    const int row = RulerRules::ChooseRow(m_nUnit, span);
    const bool mediumLabels = RulerRules::ShowMediumLabels(row, span);
    CFont* oldFont = dc->SelectObject(&m_fontLabel);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const int origin = horizontal ? (page.left + page.right) / 2 : (page.top + page.bottom) / 2;
    const int start = horizontal ? scale.left : scale.top;
    const int end = horizontal ? scale.right : scale.bottom;
    for (const RulerRules::CTick& tick : RulerRules::Ticks(row, origin, start, end, off, toPixel)) {
        const RulerRules::ETick kind = RulerRules::TickKind(row, tick.i);
        const int k = RulerRules::TickInset(kind);
        const int at = tick.pixel + off;
        // Each line runs from its inset to the far edge, so the smaller inset of a major tick
        // makes it the longest.
        if (horizontal) {
            dc->MoveTo(at, scale.top + k);
            dc->LineTo(at, scale.bottom);
        } else {
            dc->MoveTo(scale.left + k, at);
            dc->LineTo(scale.right, at);
        }
        std::u16string label;
        if (kind == RulerRules::ETick::Major) {
            const CString text = RulerRules::Label(row, tick.i);
            label.assign(text.GetString(), text.GetString() + text.GetLength());
        } else if (kind == RulerRules::ETick::Medium && mediumLabels) {
            label = RulerRules::MediumLabel(row, tick.i);
        }
        if (label.empty())
            continue;
        if (horizontal)
            dc->ExtTextOut(at + 3, scale.top - 1, ETO_CLIPPED, &scale, label.c_str(), UINT(label.size()), nullptr);
        else
            dc->ExtTextOut(scale.left - 1, at - 2, ETO_CLIPPED, &scale, label.c_str(), UINT(label.size()), nullptr);
    }
    dc->SetBkMode(mode);
    dc->SelectObject(oldFont);
}
