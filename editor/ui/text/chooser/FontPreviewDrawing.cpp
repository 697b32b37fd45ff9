/*
 * Paints the pieces of a font row into a device context: bitmaps, a picture, labels and sample
 * letters. Each drawing step takes a left position and a cell, centres its piece vertically and
 * returns the pixels used, so a caller can add up the widths from left to right. TrueType samples
 * go through a temporarily selected GDI font, while embroidery letters are scaled from letter
 * units by an isotropic mapping mode that is undone before returning. No state is kept between
 * calls.
 */
#include "editor/ui/text/chooser/FontPreviewDrawing.h"

#include "editor/model/fonts/FontCatalogue.h"
#include "shared/letters/OneLetter.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/imaging/PictureFiles.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace fontpreview {

namespace {

// A sample picture is a small strip; anything larger is not one.
constexpr qsizetype kPreviewMaxPicturePixels = 4000 * 400;

// Selects a font into the context for its lifetime and deletes it afterwards.
class CPreviewFontScope {
public:
    // The font object is a member because it must exist as long as the context has it selected.
    CPreviewFontScope(CDC* dc, const LOGFONT& description) : m_pDC(dc) {
        m_Font.CreateFontIndirect(&description);
        m_pOld = dc->SelectObject(&m_Font);
    }
    // The old font goes back first: GDI objects must not be deleted while a context still has them
    // selected.
    ~CPreviewFontScope() {
        m_pDC->SelectObject(m_pOld);
        m_Font.DeleteObject();
    }
    CPreviewFontScope(const CPreviewFontScope&) = delete;
    CPreviewFontScope& operator=(const CPreviewFontScope&) = delete;

private:
    CDC* m_pDC;
    CFont m_Font;
    CFont* m_pOld = nullptr;
};

// In a 22-pixel cell an item 14 high starts 4 below the cell top. An item higher than the cell
// gets a negative offset and starts above it.
int PreviewCentred(int cellTop, int cellHeight, int itemHeight) {
    return cellTop + (cellHeight - itemHeight) / 2;
}

// A positive height asks GDI for the height of the whole character cell, which is what the
// centring works with. Clearing the structure leaves the other attributes at their defaults and
// also ends the face name, of which at most LF_FACESIZE - 1 bytes are copied.
LOGFONT PreviewFaceFont(const CString& face, BYTE charSet, int height) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfHeight = height;
    lf.lfCharSet = charSet;
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    return lf;
}

std::vector<WCHAR> PreviewUnits(const CWordArray& codes) {
    std::vector<WCHAR> units;
    for (INT_PTR i = 0; i < codes.GetSize(); ++i)
        units.push_back(WCHAR(codes[i]));
    return units;
}

// The letters' shapes; a letter the font lacks is its placeholder box, an invalid id an empty one.
std::vector<std::unique_ptr<COneLetter>> PreviewLetters(const CFontCatalogue* catalogue,
                                                        const CWordArray& codes, int fontId) {
    std::vector<std::unique_ptr<COneLetter>> letters;
    // One entry is added per code even without a catalogue, so the result has the same count and
    // order as the codes and is empty just when they are.
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
        auto letter = std::make_unique<COneLetter>();
        if (catalogue)
            catalogue->LoadFontLetter(codes[i], fontId, letter.get());
        letters.push_back(std::move(letter));
    }
    return letters;
}

// The four pads are the margins between a mask's outer edge and its F edge, in letter units; a pad
// is positive where the F edge lies inside.
int LeftPad(const CMask& m) {
    return m.FLeft() - m.Left();
}
int TopPad(const CMask& m) {
    return m.FTop() - m.Top();
}
int RightPad(const CMask& m) {
    return m.Right() - m.FRight();
}
int BottomPad(const CMask& m) {
    return m.Bottom() - m.FBottom();
}

} // namespace

int DrawBitmapInCell(CDC* dc, CBitmap* bitmap, int cellHeight, int x, int cellTop, BOOL draw) {
    if (!bitmap || !bitmap->GetSafeHandle())
        return 0;
    BITMAP info{};
    bitmap->GetBitmap(&info);
    // With draw FALSE or no context the bitmap is merely measured, so a caller can reserve its
    // place.
    if (draw && dc) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(bitmap);
        dc->TransparentBlt(x, PreviewCentred(cellTop, cellHeight, info.bmHeight), info.bmWidth, info.bmHeight,
                           &memory, 0, 0, info.bmWidth, info.bmHeight, RGB(255, 255, 255));
        // A bitmap can be selected into one context at a time and not be deleted while selected,
        // so it is released here before the caller deletes or reuses it.
        memory.SelectObject(old);
    }
    return info.bmWidth;
}

int DrawNamedBitmapInCell(CDC* dc, LPCTSTR name, int cellHeight, int x, int cellTop, BOOL draw) {
    CBitmap bitmap;
    // A name that does not load gives width 0, which callers can tell from a bitmap that was
    // measured.
    if (!bitmap.LoadBitmap(name))
        return 0;
    const int width = DrawBitmapInCell(dc, &bitmap, cellHeight, x, cellTop, draw);
    bitmap.DeleteObject();
    return width;
}

BOOL DrawSamplePicture(CDC* dc, const CFontCatalogue* catalogue, int fontId, const CRect& rect, int& width) {
    width = 0;
    const CString path = catalogue ? catalogue->SamplePicturePath(fontId) : CString();
    if (path.IsEmpty())
        return FALSE;
    QByteArray bytes;
    if (PictureFiles::ReadFile(QString::fromUtf8(path.GetString()), PictureFiles::kMaxFileBytes, bytes) != 0)
        return FALSE;
    QImage image;
    // The pixel limit is 1,600,000. A file that cannot be read or decoded ends like a missing one:
    // FALSE, with the width still 0.
    if (PictureFiles::Read(bytes, kPreviewMaxPicturePixels, image) != PictureFiles::Fault::None)
        return FALSE;
    CBitmap picture;
    // The attached handle now belongs to the CBitmap and is deleted below once it has been drawn.
    if (!picture.Attach(CreateBitmapFromImage(image)))
        return FALSE;
    width = DrawBitmapInCell(dc, &picture, rect.Height(), rect.left, rect.top, TRUE);
    picture.DeleteObject();
    return TRUE;
}

int DrawLabelText(CDC* dc, const CString& text, int cellHeight, int x, int cellTop) {
    if (text.IsEmpty())
        return 0;
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    // The stock font supplies face, weight and character set; just the height is replaced, and
    // width 0 lets GDI choose the width that suits it.
    GetObject(GetStockObject(DEFAULT_GUI_FONT), int(sizeof(lf)), &lf);
    lf.lfHeight = cellHeight == kLargeCell ? 18 : 14;
    lf.lfWidth = 0;
    CPreviewFontScope font(dc, lf);
    dc->TextOut(x, PreviewCentred(cellTop, cellHeight, int(lf.lfHeight)), text);
    // Measured while the scope still has the font selected; the old font returns after this value
    // is computed.
    return dc->GetTextExtent(text).cx;
}

int DrawTrueTypeSample(CDC* dc, const CWordArray& codes, BYTE charSet, const CString& face, int cellHeight,
                       int x, int cellTop) {
    const std::vector<WCHAR> units = PreviewUnits(codes);
    if (units.empty())
        return 0;
    const int height = cellHeight == kLargeCell ? 40 : 20;
    CPreviewFontScope font(dc, PreviewFaceFont(face, charSet, height));
    dc->TextOut(x, PreviewCentred(cellTop, cellHeight, height), units.data(), int(units.size()));
    return dc->GetTextExtent(units.data(), int(units.size())).cx;
}

int DrawTrueTypeMonogramSample(CDC* dc, const CWordArray& codes, BYTE charSet, const CString& face,
                               int cellHeight, int x, int cellTop) {
    const std::vector<WCHAR> units = PreviewUnits(codes);
    const bool large = cellHeight == kLargeCell;
    int width = 0;
    for (size_t i = 0; i < std::min<size_t>(3, units.size()); ++i) {
        // In a 40-pixel cell the outer letters are 29 high and start 5 below the cell top, the
        // middle one is 40 high and starts at it. In other cells the three are 20 high. Each size
        // needs its own font, so the scope lasts for one letter.
        const int height = i == 1 ? (large ? 40 : 20) : (large ? 29 : 20);
        CPreviewFontScope font(dc, PreviewFaceFont(face, charSet, height));
        dc->TextOut(x + width, PreviewCentred(cellTop, cellHeight, height), &units[i], 1);
        width += dc->GetTextExtent(&units[i], 1).cx;
    }
    return width;
}

int DrawLetterSample(CDC* dc, const CFontCatalogue* catalogue, const CWordArray& codes, int fontId,
                     int cellHeight, int x, int cellTop) {
    std::vector<std::unique_ptr<COneLetter>> letters = PreviewLetters(catalogue, codes, fontId);
    if (letters.empty())
        return 0;
    const CMask& first = letters.front()->m_Mask;
    const CMask& last = letters.back()->m_Mask;
    const bool single = letters.size() == 1;
    // W is the row's width in letter units: the first left pad, the letters' F widths and, with
    // more than one letter, the last right pad.
    int W = LeftPad(first) + (single ? 0 : RightPad(last));
    int topPad = 0, bottomPad = 0;
    for (const auto& letter : letters) {
        W += letter->m_Mask.FWidth();
        topPad = std::max(topPad, TopPad(letter->m_Mask));
        bottomPad = std::max(bottomPad, BottomPad(letter->m_Mask));
    }
    // The pads start at 0 and can only grow, so H is at least 300 and the divisions by it below
    // are valid.
    const int H = topPad + 300 + bottomPad;
    const int T = cellHeight == kLargeCell ? 32 : 20;
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_ISOTROPIC);
    // The window extent has to be set before the viewport extent in isotropic mode, and neither
    // may be zero. The 1000 pixels of width are ample, so height normally decides the scale T / H:
    // with H 300 and T 20, a letter 150 wide takes 10 pixels.
    dc->SetWindowExt(std::max(W, 1), H);
    dc->SetViewportExt(1000, T);
    int p = LeftPad(first);
    // Each letter's FTop lands on this line. With pads of 60 and 40, H is 400; T 20 in a 22-pixel
    // cell gives cellTop + 1 + 3.
    const int y0 = cellTop + (cellHeight - T) / 2 + topPad * T / H;
    for (const auto& letter : letters) {
        dc->SetWindowOrg(letter->m_Mask.Left(), letter->m_Mask.FTop());
        // The position is kept in letter units and scaled afresh for each letter, so rounding
        // errors do not add up along the row.
        dc->SetViewportOrg(x + p * T / H, y0);
        letter->Draw(dc);
        p += letter->m_Mask.FWidth();
    }
    if (!single)
        p += RightPad(last);
    dc->RestoreDC(saved);
    return p * T / H;
}

int DrawMonogramLetterSample(CDC* dc, const CFontCatalogue* catalogue, const CWordArray& codes, int fontId,
                             int cellHeight, int x, int cellTop) {
    std::vector<std::unique_ptr<COneLetter>> letters = PreviewLetters(catalogue, codes, fontId);
    if (letters.size() < 3)
        return DrawLetterSample(dc, catalogue, codes, fontId, cellHeight, x, cellTop);
    const bool large = cellHeight == kLargeCell;
    const CMask& middle = letters[1]->m_Mask;
    // The middle letter's pads set the scale base for the whole monogram, so its neighbours keep
    // their proportion to it.
    const int H = TopPad(middle) + 300 + BottomPad(middle);
    const int outer = large ? 25 : 18;
    const int inner = large ? 34 : 18;
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_ISOTROPIC);
    // Here the position is kept in pixels, since the scale changes from letter to letter and a sum
    // in letter units would have no single factor.
    int p = LeftPad(letters.front()->m_Mask) * outer / H;
    for (size_t i = 0; i < letters.size(); ++i) {
        const int target = i == 1 ? inner : outer;
        const CMask& mask = letters[i]->m_Mask;
        dc->SetWindowExt(std::max(mask.FWidth(), 1), H);
        dc->SetViewportExt(1000, target);
        dc->SetWindowOrg(mask.Left(), mask.FTop());
        dc->SetViewportOrg(x + p, cellTop + (cellHeight - target) / 2 + TopPad(middle) * target / H);
        letters[i]->Draw(dc);
        // With H 300 a letter 250 wide plus the gap of 50 takes 34 pixels as the middle letter of
        // a large cell and 25 as an outer one.
        p += (mask.FWidth() + 50) * target / H;
    }
    p += RightPad(letters.back()->m_Mask) * outer / H;
    dc->RestoreDC(saved);
    return p;
}

// The code stands for its category and is compared exactly, so '5' does not count as a digit. Ids
// outside the ranges below have every category; font 28, for example, gives FALSE for '&' and TRUE
// for '0'.
BOOL FontHasLetterCategory(WORD code, int fontId) {
    const bool upper = code == 'A', lower = code == 'a', number = code == '0';
    if ((fontId >= 10 && fontId <= 16) || fontId == 19)
        return code != 0xC4;
    if (fontId == 17 || fontId == 18 || fontId == 20 || (fontId >= 22 && fontId <= 27))
        return upper;
    if (fontId == 21)
        return upper || lower;
    if (fontId == 28)
        return upper || number;
    return TRUE;
}

} // namespace fontpreview
