/*
 * Offers six tone variants of a sketch as small previews and hands back the chosen pair in
 * m_nTone1 and m_nTone2. DoModal works out the base pair and the preselected cell, OnInitDialog
 * connects the cells and renders the previews when the stale flag is set, clicks move the
 * selection, and OnOK turns the selected cell into tones. With the flag clear, the pictures
 * already behind m_pCandidates are shown again.
 */
#include "editor/ui/image/photo/SketchCandidatesDlg.h"

#include "editor/ui/image/photo/SketchParamsDlg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

#include <algorithm>
#include <vector>

using namespace PhotoStitch;

BEGIN_MESSAGE_MAP(CSketchCandidatesDlg, CDialog)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CSketchCandidatesDlg::CSketchCandidatesDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The base must be known before the window exists, as OnInitDialog may render candidates from it.
INT_PTR CSketchCandidatesDlg::DoModal() {
    m_Base = CandidatesFor(m_nTone1, m_nTone2);
    m_nSelected = m_Base.selected;
    return CDialog::DoModal();
}

BOOL CSketchCandidatesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int k = 0; k < 6; ++k) {
        // k is captured by value, so each cell keeps its own number.
        m_CellAreas[k].paint = [this, k](CDC* dc, const CRect& client) { PaintCell(k, dc, client); };
        m_CellAreas[k].SubclassDlgItem(int(kCells[k]), this);
    }
    // The pictures are made at once when stale, so that the cells show them from the first paint.
    if (m_pStale && *m_pStale) {
        // Emptied first, so that a MakeCandidates that returns early leaves blank cells, not
        // outdated pictures.
        for (int k = 0; k < 6; ++k)
            m_pCandidates[k].FreeBMP();
        MakeCandidates();
        *m_pStale = FALSE;
    }
    return TRUE;
}

// The tones change only here; cancelling leaves the pair as it came in.
void CSketchCandidatesDlg::OnOK() {
    CandidatePair(m_Base, m_nSelected, m_nTone1, m_nTone2);
    EndDialog(IDOK);
}

// Maps the dialog point into each cell's client area to find the one hit. The old and the new cell
// are both redrawn, as the frame moves between them. A click beside the cells keeps the selection.
void CSketchCandidatesDlg::SelectAt(CPoint point) {
    for (int k = 0; k < 6; ++k) {
        CWnd* cell = GetDlgItem(int(kCells[k]));
        if (!cell)
            continue;
        CPoint inCell = point;
        MapWindowPoints(cell, &inCell, 1);
        CRect client;
        cell->GetClientRect(&client);
        if (client.PtInRect(inCell)) {
            const int before = m_nSelected;
            m_nSelected = k;
            m_CellAreas[before].Invalidate(FALSE);
            m_CellAreas[k].Invalidate(FALSE);
            return;
        }
    }
}

void CSketchCandidatesDlg::OnLButtonUp(UINT flags, CPoint point) {
    SelectAt(point);
    CDialog::OnLButtonUp(flags, point);
}

void CSketchCandidatesDlg::PaintCell(int cell, CDC* dc, const CRect& client) {
    CRect r = client;
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    r.DeflateRect(2, 2);
    // Both branches inset by the same 6 pixels in all, so the picture does not shift when the
    // frame comes or goes.
    if (cell == m_nSelected) {
        dc->FillSolidRect(&r, RGB(0, 0, 0));
        r.DeflateRect(2, 2);
        dc->FillSolidRect(&r, RGB(255, 255, 255));
        r.DeflateRect(2, 2);
    } else {
        r.DeflateRect(4, 4);
    }
    CBitmapEx* picture = m_pCandidates ? &m_pCandidates[cell] : nullptr;
    if (!picture || !picture->GetDIB() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0 || r.Width() <= 0 ||
        r.Height() <= 0)
        return;
    const int pw = picture->GetWidth(), ph = picture->GetHeight();
    CRect drawn = r;
    // Fits the whole picture, centred: 200 by 100 in a 100 by 80 area gets height 50 and a margin
    // of 15 above.
    if (double(pw) / ph > double(r.Width()) / r.Height()) {
        const int height = r.Width() * ph / pw;
        drawn.top = r.top + (r.Height() - height) / 2, drawn.bottom = drawn.top + height;
    } else {
        const int width = r.Height() * pw / ph;
        drawn.left = r.left + (r.Width() - width) / 2, drawn.right = drawn.left + width;
    }
    CRect source(0, 0, pw, ph);
    picture->PaintDIB(dc->GetSafeHdc(), &drawn, &source, SRCCOPY, HALFTONE);
}

void CSketchCandidatesDlg::MakeCandidates() {
    if (!m_pSource || !m_pParam || !m_pWorkRect || !m_pCandidates || !m_pGenerator)
        return;
    CWaitCursor wait;
    CRotateLine local;
    CFrameProgressSink sink(m_pHost);
    local.SetMainFrame(&sink);
    // Scale, line length and flags are changed in this copy only.
    RotateLineParam copy = *m_pParam;
    local.SetBMPOrg(m_pSource);
    local.SetBMPOrgRect(*m_pWorkRect);
    local.SetBMPMask(m_pMask && m_pMask->GetDIB() ? m_pMask : nullptr);
    local.SetUsableColor(m_nThreadTotal + 2, m_nThreadTotal + 1, m_nThreadTotal, m_nThreadTotal + 1, m_pColorTable);
    const int w = m_pWorkRect->Width(), h = m_pWorkRect->Height();
    const double s = copy.outputScale;
    if (w <= 0 || h <= 0 || copy.outputWidth <= 0 || copy.outputHeight <= 0)
        return;
    int W = 0, H = 0;
    if (h >= w) {
        // The longer side is limited to 200. With an area of 300 by 400, output 75 by 100 and
        // scale 3.5, H drops from 350 to 200 and W is 150; the scale then becomes 2, and a pitch
        // of 30 gives line length 6.
        H = std::min(Round(copy.outputHeight * s), 200);
        W = Round(double(H) * w / h);
    } else {
        W = std::min(Round(copy.outputWidth * s), 200);
        H = Round(double(W) * h / w);
    }
    if (W == 200 || H == 200) {
        copy.outputScale = double(W) / copy.outputWidth;
        copy.lineLength = Round(copy.pitch * copy.outputScale / 10.0);
    }
    local.MakeRSP(copy.outputWidth, copy.outputHeight, copy.outputScale, m_pSource);
    const int w2 = local.GetRSPWidth(), h2 = local.GetRSPHight();
    if (m_pHost)
        m_pHost->Begin(kKindPreview, 2 * h2);
    local.m_nProgressStep = 2 * h2 < 10 ? 1 : 2 * h2 / 10;
    // Cleared after deletion, so the test before the colour step sees null if no new arrays
    // arrive.
    delete[] m_pDirections;
    delete[] m_pStrengths;
    m_pDirections = nullptr, m_pStrengths = nullptr;
    // The wizard's feature image is lent: the direction step runs once for all six cells.
    m_pGenerator->SwapFeatures(local);
    local.CreateRotateLines(&copy, w2, h2, &m_pDirections, &m_pStrengths);
    // Swapped back at once, or the wizard's generator would be left without its feature image.
    m_pGenerator->SwapFeatures(local);
    if (m_pHost)
        m_pHost->End();
    // N + 1 entries with the background last, so a non-null useFlags must hold that many.
    std::vector<int> flags(size_t(m_nThreadTotal) + 1, 0);
    if (m_pParam->useFlags)
        std::copy(m_pParam->useFlags, m_pParam->useFlags + m_nThreadTotal + 1, flags.begin());
    copy.useFlags = flags.data();
    for (int k = 0; k < 6; ++k) {
        int t1 = 5, t2 = 5;
        CandidatePair(m_Base, k, t1, t2);
        CBitmapEx toned;
        AdjustPicture(*m_pSource, toned, t1, t2);
        // Automatic colours are chosen anew for each toned picture. Only the N thread flags are
        // replaced; the background flag stays.
        if (m_bColour && m_bAutoColor)
            if (auto* colour = dynamic_cast<CSketchParamsDlg*>(m_pParent)) {
                std::vector<int> chosen(flags.begin(), flags.begin() + m_nThreadTotal);
                colour->ChooseColors(toned, chosen, false);
                std::copy(chosen.begin(), chosen.end(), flags.begin());
            }
        // Same output size and scale as before, because the direction arrays were made for w2 by
        // h2.
        local.MakeRSP(copy.outputWidth, copy.outputHeight, copy.outputScale, &toned);
        if (m_pHost)
            m_pHost->Begin(kKindPreview, h2);
        local.m_nProgressStep = h2 < 10 ? 1 : h2 / 10;
        if (m_pDirections && m_pStrengths)
            local.DecideColorForRotateLine(&copy, w2, h2, m_pDirections, m_pStrengths);
        m_pCandidates[k].FreeBMP();
        // Taken before FreeMembers is called on the generator that made it.
        m_pCandidates[k].CopyHandle(*local.GetRLINEpbmp());
        local.FreeMembers(1);
        // One-colour previews are drawn in black and then recoloured to the thread.
        if (!m_bColour)
            RecolorPixels(m_pCandidates[k], m_ThreadColour, RGBQUAD{0, 0, 0, 0});
        if (m_pHost)
            m_pHost->End();
        if (m_CellAreas[k].GetSafeHwnd())
            m_CellAreas[k].Invalidate(FALSE);
    }
}
