/*
 * Shows the current letter of the parent frame's active document, scaled into one child area that
 * paints through DrawLetter. Document and letter are looked up again at each paint, so the window
 * keeps no pointer to either. The rectangle is read from the profile when the dialog starts and
 * written back as it is destroyed. Closing is requested from the parent by message.
 */
#include "fontmaker/frame/PreviewWindow.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/rules/ViewRules.h"

#include "fontmaker/parts/GlyphParts.h"

#include "shared/letters/FntPunch.h"
#include "stitch/model/Sew.h"
#include "shared/letters/OneLetter.h"
#include "shared/makerframe/WindowPlacement.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPreviewWindow, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CPreviewWindow::CPreviewWindow(CWnd* parent, IGlyphProgram* program)
    : CDialog(GlyphIds::PreviewTemplate, parent), m_pParent(parent), m_pProgram(program) {}

BOOL CPreviewWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    // Set before the child is subclassed, so the first paint that reaches the area finds its
    // drawing routine.
    m_area.m_Paint = [this](CDC* dc, const CRect& client) { DrawLetter(dc, client); };
    m_area.SubclassDlgItem(GlyphIds::PreviewChild, this);
    CRect window;
    GetWindowRect(&window);
    // Growing a pixel on each side, say from 200 by 150 to 202 by 152, sends WM_SIZE now that the
    // area is attached, so OnSize fits the child to the client.
    window.InflateRect(1, 1);
    MoveWindow(&window);
    const CString stored = m_pProgram ? m_pProgram->ProfileString(GlyphIds::Section, "PrvWndRect", "") : CString();
    if (const auto rect = RectText::Parse(stored, RectText::Layout::Columns)) {
        CRect work;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        MoveWindow(MakerPlacement::ShiftIntoWorkArea(*rect, work));
    } else {
        CenterWindow();
    }
    if (m_pProgram)
        m_pProgram->StoreProfileInt(GlyphIds::Section, "PrvWndShow", 1);
    return TRUE;
}

// The base is not called, as EndDialog would only hide a modeless dialog. Posting lets this
// handler return before the parent acts.
void CPreviewWindow::OnCancel() {
    if (m_pParent)
        m_pParent->PostMessage(GlyphIds::FmClosePreview);
}

void CPreviewWindow::OnSize(UINT, int cx, int cy) {
    if (m_area.m_hWnd) {
        m_area.MoveWindow(0, 0, cx, cy);
        m_area.Invalidate();
    }
}

void CPreviewWindow::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = CPoint(100, 100);
}

void CPreviewWindow::OnDestroy() {
    CRect rect;
    GetWindowRect(&rect);
    if (m_pProgram)
        m_pProgram->StoreProfileString(GlyphIds::Section, "PrvWndRect", RectText::Format(rect));
    CDialog::OnDestroy();
}

void CPreviewWindow::OnPaint() {
    // Constructing the paint DC validates the window; without it WM_PAINT would keep coming.
    CPaintDC paint(this);
    if (m_area.m_hWnd)
        m_area.Invalidate();
}

void CPreviewWindow::DrawLetter(CDC* target, const CRect& client) {
    CDC& dc = *target;
    const int w = std::max(1, client.Width()), h = std::max(1, client.Height());
    // The 900-unit square maps onto the shorter side: a 300 by 200 client gives s = 200, so 450
    // units span 100 pixels. Under MM_ISOTROPIC the window extent must be set before the viewport
    // extent.
    const int s = std::min(w, h);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(900, 900);
    dc.SetViewportExt(s, s);
    dc.SetWindowOrg(GlyphView::PreviewOrigin(w, h));
    dc.FillSolidRect(0, 0, 901, 901, RGB(255, 255, 255));
    auto* frame = dynamic_cast<CFrameWnd*>(m_pParent);
    auto* doc = frame ? dynamic_cast<CGlyphwrightDoc*>(frame->GetActiveDocument()) : nullptr;
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    if (!letter)
        return;
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* old = dc.SelectObject(&red);
    dc.MoveTo(letter->m_Left, 300);
    dc.LineTo(letter->m_Right, 300);
    dc.LineTo(letter->m_Right, 600);
    dc.LineTo(letter->m_Left, 600);
    dc.LineTo(letter->m_Left, 300);
    // The local pen must leave the DC before it is destroyed.
    dc.SelectObject(old);
    // Each figure's stitches as they will sew, in the application's thread colours.
    CColData* colours = m_pProgram ? &m_pProgram->ColorData() : nullptr;
    for (const auto& figure : letter->GetFigures())
        if (auto* punch = dynamic_cast<CFntPunch*>(figure.get()))
            if (CSew* stitches = punch->GetStitches(STOP_PATTERN(0)))
                stitches->Draw(&dc, 1, 0, 0, colours, 0, 0.0f, 0, 0, 0, 0);
}
