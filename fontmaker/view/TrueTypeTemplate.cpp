// The view's TrueType template and conversion, and the view's side of the sewing-order dialog.
#include "fontmaker/view/GlyphwrightView.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/view/FilmDialog.h"
#include "fontmaker/rules/LetterDialogRules.h"
#include "fontmaker/view/SelectTtfDlg.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/truetype/GlyphConverter.h"
#include "fontmaker/rules/TrueTypeRules.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"

#include <algorithm>
#include <cstring>

using namespace GlyphIds;

// The list is emptied first, so a second call replaces the faces instead of adding them again.
void CGlyphwrightView::LoadTrueTypeFontList() {
    m_FontList = CTTFontList(CTTFontList::Source::Empty);
    CTTFontList installed;
    for (const LOGFONTA& lf : installed.FullList())
        m_FontList.AddFace(lf);
}

// Choosing a face removes the picture template, and PictureChanged makes the cached copy of it
// stale. A hidden display mode is changed to 0, because DrawTrueTypeTemplate leaves the letter out
// while the mode is hidden.
void CGlyphwrightView::SetTrueTypeTemplate(const CString& face, int style) {
    m_strTemplateFace = face;
    m_nTemplateStyle = style;
    m_bTrueTypeTemplate = TRUE;
    m_Image.Reset();
    m_Display.PictureChanged();
    if (m_Image.GetDisplayMode() == CEmbImage::kHidden)
        m_Image.SetDisplayMode(0);
    SyncTemplateSlider();
    Invalidate(FALSE);
}

// Unlike SetTrueTypeTemplate, this leaves the picture and the display mode alone. A face that is
// not in m_FontList switches the template off and clears its name, and a style outside 0 to 3
// becomes 0.
void CGlyphwrightView::RestoreTrueTypeTemplate(BOOL trueType, const CString& face, int style) {
    const bool known = trueType && m_FontList.FindFace(face) != nullptr;
    m_bTrueTypeTemplate = known ? TRUE : FALSE;
    m_strTemplateFace = known ? face : CString();
    m_nTemplateStyle = known && style >= 0 && style <= 3 ? style : 0;
    Invalidate(FALSE);
}

void CGlyphwrightView::OnChooseTemplateFont() {
    // The dialog works on its own copies of face and style, so leaving it without OK keeps the
    // template as it was.
    CSelectTtfDlg dialog(m_FontList, m_bTrueTypeTemplate, this);
    dialog.m_strFace = m_strTemplateFace;
    dialog.m_nStyle = m_nTemplateStyle;
    if (dialog.DoModal() != IDOK || dialog.m_strFace.IsEmpty())
        return;
    SetTrueTypeTemplate(dialog.m_strFace, dialog.m_nStyle);
}

// Works in two passes: the face is selected at a fixed measuring height to read its ascent and
// leading, and the height ScaledHeight derives from them is used for the font that draws. Painting
// can also change the current letter, whose side limits are set on the way.
void CGlyphwrightView::DrawTrueTypeTemplate(CDC* dc) {
    const LOGFONTA* entry = m_FontList.FindFace(m_strTemplateFace);
    if (!entry)
        return;
    LOGFONTA lf = *entry;
    lf.lfHeight = GlyphTrueType::kMeasureHeight;
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    // Styles 2 and 3 are bold and styles 1 and 3 italic, so 3 is both and 0 neither.
    lf.lfWeight = m_nTemplateStyle >= 2 ? 700 : 0;
    lf.lfItalic = BYTE(m_nTemplateStyle == 1 || m_nTemplateStyle == 3 ? 1 : 0);
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfOutPrecision = 0;
    lf.lfClipPrecision = 0x80;
    lf.lfQuality = 3;
    lf.lfPitchAndFamily = 1;
    CFont measure;
    if (!measure.CreateFontIndirect(&lf))
        return;
    CFont* oldFont = dc->SelectObject(&measure);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(GlyphTrueType::TextColour(m_Image.GetDisplayMode()));
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // A face whose ascent is all leading has no band to fit: no template, the limits stay.
    const std::optional<int> height = GlyphTrueType::ScaledHeight(lf.lfHeight, tm.tmAscent, tm.tmInternalLeading);
    // Declared outside the block so that it lives until oldFont is selected again below; inside,
    // it would be destroyed while the DC still held it.
    CFont scaled;
    if (height) {
        lf.lfHeight = *height;
        if (scaled.CreateFontIndirect(&lf)) {
            dc->SelectObject(&scaled);
            CGlyphwrightDoc* doc = GetDocument();
            const WCHAR c = doc ? WCHAR(doc->GetCurrentCode()) : WCHAR(32);
            ABC abc{};
            TEXTMETRIC tm2{};
            // Widths and metrics describe the font selected at the moment, so they are read only
            // after the scaled font is in the DC.
            dc->GetCharABCWidths(c, c, &abc);
            dc->GetTextMetrics(&tm2);
            const GlyphTrueType::Limits limits = GlyphTrueType::LimitsFromWidths(abc.abcA, abc.abcB, abc.abcC);
            if (COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr) {
                // A letter with m_bRead set keeps its own limits; any other takes those of the
                // glyph at each paint, so they follow a change of face or style.
                if (!letter->m_bRead) {
                    letter->m_Left = limits.left;
                    letter->m_Right = limits.right;
                }
                // Ordering the two limits keeps the rectangle valid when the left one is the
                // greater.
                const CRect band(std::min(letter->m_Left, letter->m_Right), 300, std::max(letter->m_Left, letter->m_Right), 600);
                dc->FillSolidRect(&band, GlyphTrueType::kBandColour);
            }
            // The band above is filled in the hidden mode too; only the letter is held back.
            // Subtracting the ascent puts the baseline at 600 when text is aligned by its top: an
            // ascent of 380 starts the text at 220.
            if (m_Image.GetDisplayMode() != CEmbImage::kHidden)
                dc->TextOut(limits.x, 600 - tm2.tmAscent, &c, 1);
        }
    }
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

void CGlyphwrightView::OnConvertTrueTypeLetter() {
    if (!m_bTrueTypeTemplate)
        OnChooseTemplateFont();
    // Tested again because the dialog may have been left without a choice.
    if (!m_bTrueTypeTemplate)
        return;
    CGlyphwrightDoc* doc = GetDocument();
    const LOGFONTA* face = m_FontList.FindFace(m_strTemplateFace);
    if (!doc || !doc->GetCurrentLetter() || !face)
        return;
    CWaitCursor wait;
    CFontTTFSew converter(&m_FontList);
    CSewFig figure;
    if (!converter.ConvertGlyph(*face, doc->GetCurrentCode(), m_nTemplateStyle, figure) || figure.GetSize() == 0)
        return;
    // The box and the mask measures belong to the glyph just converted, so they are read after
    // ConvertGlyph.
    CRect r;
    converter.m_Sew.GetMinRect(&r, 0);
    const auto placement = GlyphTrueType::ConvertedPlacement(r, converter.m_Mask.FHeight(), converter.m_Mask.FBottom(),
                                                             converter.m_Mask.Left());
    // A letter box without height cannot be fitted to the band.
    if (!placement)
        return;
    auto punch = std::make_unique<CFntPunch>();
    punch->SetSewFig(figure);
    // Scaling about the origin comes before the move; the other way round the offset would be
    // scaled too, and a move of 10 at scale 2 would end up as 20.
    punch->Scale(0, 0, placement->scale, placement->scale);
    punch->Move(placement->dx, placement->dy);
    // The pointer is taken while punch still owns the object, as punch is null after the move into
    // AddNewObject.
    CFntObj* added = punch.get();
    AddNewObject(std::move(punch));
    AddToSelection(added);
    InvalidateWithPreview();
}

void CGlyphwrightView::OnUpdateConvertTrueTypeLetter(CCmdUI* ui) {
    CGlyphwrightDoc* doc = GetDocument();
    // Without a document the code counts as 32, a space, and the command is disabled just as for
    // the ideographic space 0x3000.
    const WORD code = doc ? doc->GetCurrentCode() : 32;
    ui->Enable(!Values().punchInProgress && code != 32 && code != 0x3000);
}

// ---- the sewing-order dialog ----

void CGlyphwrightView::SetHighlightedObjects(const std::vector<CFntObj*>& figures) {
    // The previous figures are still read here to repaint their surroundings, so they must exist
    // until this call replaces them.
    for (CFntObj* f : m_Highlighted) {
        CRect r = *f->GetShapeRect();
        LogicalToDeviceRect(r);
        r.InflateRect(5, 5);
        InvalidateRect(&r, FALSE);
    }
    m_Highlighted = figures;
    m_nHighlightCounter = 0;
    m_HighlightOutlines.clear();
    // The outlines are worked out once in device pixels, so that a timer tick only has to draw;
    // they hold for the scroll position and scale of this moment.
    for (CFntObj* f : m_Highlighted) {
        CRect r = *f->GetShapeRect();
        LogicalToDeviceRect(r);
        m_HighlightOutlines.push_back(FilmStrip::OutlinePixels(r));
    }
}

void CGlyphwrightView::StepHighlight(CDC* dc) {
    ++m_nHighlightCounter;
    DrawHighlightStep(dc, m_HighlightOutlines, m_nHighlightCounter);
}

void CGlyphwrightView::DrawHighlightStep(CDC* dc, const std::vector<std::vector<CPoint>>& outlines, int counter) {
    CPen red(PS_DOT, 0, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    // The steps of one colour in a row are drawn as one line through their pixels.
    for (const std::vector<CPoint>& outline : outlines)
        for (size_t i = 0; i + 1 < outline.size();) {
            // Neighbouring runs share a pixel, which leaves no gap: with five pixels, steps 0 and
            // 1 red and 2 and 3 not, the first line joins pixels 0 to 2 and the second 2 to 4. An
            // outline of fewer than two pixels draws nothing.
            const bool isRed = FilmStrip::IsRedStep(int(i), counter);
            size_t j = i + 1;
            while (j + 1 < outline.size() && FilmStrip::IsRedStep(int(j), counter) == isRed)
                ++j;
            if (isRed)
                dc->SelectObject(&red);
            else
                dc->SelectStockObject(WHITE_PEN);
            dc->Polyline(&outline[i], int(j - i + 1));
            i = j;
        }
    // The red pen is local, so the DC must let go of it before the return destroys it.
    dc->SelectObject(old);
}

// Timer 1 runs while OnSewingOrder has its dialog open; each tick draws straight onto the window
// without invalidating it.
void CGlyphwrightView::OnTimer(UINT_PTR id) {
    if (id != 1) {
        CScrollView::OnTimer(id);
        return;
    }
    CClientDC dc(this);
    StepHighlight(&dc);
}

void CGlyphwrightView::OnSewingOrder() {
    CGlyphwrightDoc* doc = GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    if (!letter || letter->GetFigures().empty())
        return;
    ClearSelection();
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, CmdSelect);
    // Cleared directly, not through SetHighlightedObjects, which would first read the old figure
    // pointers.
    m_HighlightOutlines.clear();
    m_Highlighted.clear();
    SetTimer(1, 30, nullptr);
    Invalidate(FALSE);
    m_SewingOrder.clear();
    // These are plain pointers; the letter keeps ownership of its figures.
    for (const auto& f : letter->GetFigures())
        m_SewingOrder.push_back(f.get());
    m_bSewingOrderMode = TRUE;
    {
        // The inner block destroys the dialog before the timer stops and the order list passed to
        // it is cleared.
        CFilmDialog dialog(this, m_SewingOrder);
        if (dialog.DoModal() == IDOK)
            ApplySewingOrder();
    }
    if (auto* frame = Frame())
        frame->SetStatusInfo();
    KillTimer(1);
    m_HighlightOutlines.clear();
    m_Highlighted.clear();
    m_bSewingOrderMode = FALSE;
    m_SewingOrder.clear();
    InvalidateWithPreview();
}

void CGlyphwrightView::OnUpdateSewingOrder(CCmdUI* ui) {
    CGlyphwrightDoc* doc = GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    ui->Enable(!Values().punchInProgress && letter && !letter->GetFigures().empty());
}
