/*
 * Turns three slider values into one adjusted picture in the imaging holder and draws that
 * holder's picture as the preview. A slider message or the Tab key leads to CheckSliders, which
 * stores the values, runs ApplyTune and asks for a repaint. Painting uses the zoom worked out once
 * in OnInitDialog.
 */
#include "editor/ui/image/photo/SketchImageTuneDlg.h"

#include "photolines/bitmap/BitmapEx.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/DC.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

BEGIN_MESSAGE_MAP(CSketchImageTuneDlg, CDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CSketchImageTuneDlg::CSketchImageTuneDlg(CWnd* parent) : CDialog(IDD, parent) {}

// Every run starts again from m_pSource, so moving a slider to and fro does not pile one
// adjustment on another.
BOOL CSketchImageTuneDlg::ApplyTune() {
    if (!m_pSource || !m_pControl)
        return FALSE;
    CWaitCursor wait;
    CBitmapEx copy;
    copy.CopyHandle(*m_pSource);
    // Position 0 skips the step; above it the argument falls as the slider rises: 1 passes 8, 4
    // passes 2 and 5 passes 0.
    if (m_nSharpness > 0)
        copy.ConvToUnSharp((5 - m_nSharpness) * 2);
    HGLOBAL dib = copy.CopyDIB();
    const bool loaded = dib && m_pControl->SetDIB(dib) == CImagingControl::kOk;
    if (dib)
        GlobalFree(dib);
    if (!loaded)
        return FALSE;
    // Position 5 gives 0 for both calls. The ends, 0 and 10, give -500 and 500 for brightness,
    // -1000 and 1000 for contrast.
    m_pControl->Brightness((m_nTone1 - 5) * 100);
    m_pControl->Contrast(m_nTone2 * 200 - 1000);
    return TRUE;
}

BOOL CSketchImageTuneDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyTune();
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, kUnchanged);
    m_Preview.paint = [this](CDC* dc, const CRect& client) { PaintPreview(dc, client); };
    m_Preview.SubclassDlgItem(kPreview, this);
    CRect area;
    m_Preview.GetClientRect(&area);
    area.DeflateRect(1, 1);
    // Fits the width first, then the height if the result is too tall. With right 301 and bottom
    // 201, a 602 x 301 picture gets 500; at 602 x 602 the height would be 301, so the zoom drops
    // to 201000 / 602 = 333.
    if (m_nWidth > 0 && m_nHeight > 0) {
        m_nZoom = area.right * 1000 / m_nWidth;
        if (area.bottom < m_nHeight * m_nZoom / 1000)
            m_nZoom = area.bottom * 1000 / m_nHeight;
    }
    // PaintPreview divides by the zoom, and a very large picture would round it down to 0.
    if (m_nZoom < 1)
        m_nZoom = 1;
    const UINT ids[3] = {kSharpness, kTone1, kTone2};
    const int highs[3] = {5, 10, 10};
    const int values[3] = {m_nSharpness, m_nTone1, m_nTone2};
    for (int i = 0; i < 3; ++i) {
        m_Sliders[i].SubclassDlgItem(ids[i], this);
        m_Sliders[i].SetRange(0, highs[i]);
        m_Sliders[i].SetPos(values[i]);
    }
    return TRUE;
}

BOOL CSketchImageTuneDlg::PreTranslateMessage(MSG* msg) {
    // Tab leaves a slider moved by the keys: its value counts before the focus moves on.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
        CheckSliders();
    return CDialog::PreTranslateMessage(msg);
}

void CSketchImageTuneDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    CheckSliders();
    CDialog::OnHScroll(code, position, bar);
}

// Does nothing unless a value differs, so it can run on every scroll message and Tab press. A
// slider not yet attached counts as unchanged.
void CSketchImageTuneDlg::CheckSliders() {
    int* fields[3] = {&m_nSharpness, &m_nTone1, &m_nTone2};
    int now[3];
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        now[i] = m_Sliders[i].GetSafeHwnd() ? m_Sliders[i].GetPos() : *fields[i];
        changed = changed || now[i] != *fields[i];
    }
    if (!changed)
        return;
    for (int i = 0; i < 3; ++i)
        *fields[i] = now[i];
    ApplyTune();
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate(TRUE);
    // The page below shows the holder's picture too.
    if (CWnd* parent = GetParent())
        parent->Invalidate(FALSE);
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

void CSketchImageTuneDlg::PaintPreview(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    if (!m_pControl || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    CRect area = client;
    area.DeflateRect(1, 1);
    // The area's size in picture pixels. At zoom 500 with right 301 and bottom 201 it is 602 x
    // 402; a 602 x 301 picture fills the width, so the drawn part ends at 150 and the source
    // height becomes 301.
    int visibleWidth = area.right * 1000 / m_nZoom, visibleHeight = area.bottom * 1000 / m_nZoom;
    CRect drawn = area;
    if (visibleHeight > 0 && double(m_nWidth) / m_nHeight >= double(visibleWidth) / visibleHeight &&
        m_nHeight < visibleHeight) {
        drawn.bottom = m_nHeight * m_nZoom / 1000;
        visibleHeight = m_nHeight;
    } else if (m_nWidth < visibleWidth) {
        drawn.right = m_nWidth * m_nZoom / 1000;
        visibleWidth = m_nWidth;
    }
    m_pControl->SetDstRect(float(drawn.left), float(drawn.top), float(drawn.Width()), float(drawn.Height()));
    m_pControl->SetSrcRect(0, 0, float(visibleWidth), float(visibleHeight));
    m_pControl->Render(dc, drawn.left, drawn.top, drawn.Width(), drawn.Height());
}
