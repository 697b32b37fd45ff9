/*
 * Draws a face by laying font glyphs over one another, with a font fitted to each part, and passes
 * the layout between objects, panel, archive and dialog. Draw maps the part rectangles from the
 * 400-unit square into the object's rectangle and follows kDrawOrder; DrawPart shows one kind
 * alone, sized to the object's rectangle. Both set alignment, font and colours in the DC first,
 * because the glyph and layer helpers rely on them. The attribute methods leave the common
 * attributes to the base class and add the layout; kPtLayoutOnly limits them to the layout.
 */
#include "editor/ui/dialogs/montage/MontageObj.h"

#include "editor/ui/dialogs/montage/EmbedFont.h"
#include "editor/ui/dialogs/montage/PtObjProperty.h"

#include "editor/model/io/previews/PreviewHelpers.h"

#include "platform/core/archive/Archive.h"
#include "platform/framework/Ids.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"

#include <cstdlib>
#include <cstring>
#include <utility>

IMPLEMENT_DYNCREATE(CMontageObj, CPtObj)

namespace {

using namespace FaceCatalogue;

constexpr CRect kLayoutSquare(0, 0, 400, 400);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// A COLORREF keeps red in its lowest byte, so this is red 254, green 180, blue 177.
constexpr COLORREF kMouthPink = 0xB1B4FE;

// Draws one glyph at the anchor, clipped.
void Glyph(CDC* dc, CPoint at, int code, const CRect& clip) {
    // The character goes out as a single byte. Callers have set TA_CENTER | TA_TOP, so for upright
    // text the anchor is the middle of the cell's top edge.
    const char ch = char(BYTE(code));
    dc->ExtTextOut(at.x, at.y, ETO_CLIPPED, &clip, &ch, 1, nullptr);
}

// Background and Main are read from the DC at the moment of drawing, so they follow whatever the
// caller has set there.
COLORREF LayerColour(const CMontageObj& obj, Colour role, CDC* dc) {
    switch (role) {
    case Colour::Background:
        return dc->GetBkColor();
    case Colour::White:
        return kWhite;
    case Colour::Eye:
        return obj.EyeColor;
    case Colour::Mouth:
        return obj.MouColor;
    case Colour::MouthPink:
        return kMouthPink;
    case Colour::Pen:
        return obj.PenColor;
    case Colour::Brush:
        return obj.BrushColor;
    case Colour::Main:
    default:
        return dc->GetTextColor();
    }
}

// The layers of one list, each in its colour; the eye white with a font of its own fitted to
// the part (w, h).
void DrawLayers(CDC* dc, const CMontageObj& obj, const Layers& layers, CPoint at, const CRect& clip, int w, int h,
                int escapement = 0) {
    for (int i = 0; i < layers.count; ++i) {
        const Layer& layer = layers.items[size_t(i)];
        const COLORREF old = dc->SetTextColor(LayerColour(obj, layer.colour, dc));
        if (layer.font > 0) {
            CFont own;
            // A font that can't be made drops this layer alone; the others are still drawn.
            if (CreateFittedPartFont(dc, own, layer.code, w, h, layer.font, escapement)) {
                CFont* kept = dc->SelectObject(&own);
                Glyph(dc, at, layer.code, clip);
                // The font has to leave the DC before own is destroyed at the end of the block.
                dc->SelectObject(kept);
            }
        } else {
            Glyph(dc, at, layer.code, clip);
        }
        dc->SetTextColor(old);
    }
}

COLORREF FeatureColour(const CMontageObj& obj, int kind) {
    return kind == 3 ? obj.BrowsColor : kind == 10 ? obj.TacheColor : obj.PenColor;
}

} // namespace

// Works in two passes: a probe font of cell height cy and natural width is measured, then the real
// font is scaled from it so that the ascent fills cy and the glyph's advance fills cx. With cx 0
// the width stays natural. On FALSE the DC has its old font back.
BOOL CreateFittedPartFont(CDC* dc, CFont& font, int code, int cx, int cy, int fontNumber, int escapement) {
    if (!dc || cy <= 0)
        return FALSE;
    LOGFONT lf{};
    lf.lfHeight = cy;
    lf.lfEscapement = escapement;
    lf.lfWeight = 0;
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_LH_ANGLES;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    const CString face = CFaceFonts::FaceName(fontNumber);
    // lf was zeroed, so the byte left out here remains as the terminator.
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    CFont probe;
    if (!probe.CreateFontIndirect(&lf))
        return FALSE;
    CFont* old = dc->SelectObject(&probe);
    TEXTMETRIC tm{};
    ABC abc{};
    const BOOL measured = dc->GetTextMetrics(&tm) && dc->GetCharABCWidths(UINT(code), UINT(code), &abc);
    // Put back before the checks below, so that no early return destroys a probe still selected in
    // the DC.
    dc->SelectObject(old);
    const int advance = abc.abcA + int(abc.abcB) + abc.abcC;
    // A face without metrics for the glyph draws nothing rather than divide by zero.
    if (!measured || tm.tmAscent <= 0 || tm.tmHeight <= 0 || advance <= 0)
        return FALSE;
    // If the probe for cy 100 has height 100 and ascent 80, the height becomes 125 and its ascent
    // about 100. For cx 60, an average width of 40 and an advance of 50 give a width of 48.
    lf.lfHeight = MulDiv(cy, tm.tmHeight, tm.tmAscent);
    lf.lfWidth = cx > 0 ? MulDiv(cx, tm.tmAveCharWidth, advance) : 0;
    return font.CreateFontIndirect(&lf);
}

// The defaults come first; LoadAttributes then replaces the layout with the panel's if it gets a
// montage panel.
CMontageObj::CMontageObj(IPartsHost* host) : CPtObj(host) {
    m_layout.LoadFaceTypeRects(0, -1);
    m_layout.m_partNo = DefaultPartNumbers(host ? host->LanguageId() : 0);
    CMontageObj::LoadAttributes(-1, 0, nullptr);
}

void CMontageObj::GetTypeName(CString& name) const {
    name.LoadString(1346);
}

CPtPanel* CMontageObj::GetPanel() {
    return FindOrMakePanel<CMontagePanel>();
}

BOOL CMontageObj::CopyAttributes(const CPtObj& source, int mask) {
    // -1 has every bit set, the layout-only one too, so it needs a test of its own to reach the
    // base class.
    if (mask == -1 || !(mask & kPtLayoutOnly))
        CPtObj::CopyAttributes(source, mask);
    // The layout is copied whatever the mask says; a source that is not a montage object leaves it
    // alone.
    if (const auto* montage = dynamic_cast<const CMontageObj*>(&source))
        m_layout = montage->m_layout;
    return TRUE;
}

// With no panel given, the object's own is used. A panel of another type fails the cast, and the
// layout then stays as it is. TRUE means that the base class or the layout step succeeded.
BOOL CMontageObj::LoadAttributes(int mask, int which, CPtPanel* panel) {
    BOOL result = FALSE;
    if (mask != kPtLayoutOnly)
        result = CPtObj::LoadAttributes(mask, which, panel);
    if (mask == -1 || mask == kPtLayoutOnly) {
        if (auto* montage = dynamic_cast<CMontagePanel*>(panel ? panel : GetPanel())) {
            m_layout = montage->m_layout;
            result = TRUE;
        }
    }
    return result;
}

// The opposite direction to LoadAttributes, under the same mask and panel rules.
BOOL CMontageObj::StoreAttributes(int mask, int which, CPtPanel* panel) {
    BOOL result = FALSE;
    if (mask != kPtLayoutOnly)
        result = CPtObj::StoreAttributes(mask, which, panel);
    if (mask == -1 || mask == kPtLayoutOnly) {
        if (auto* montage = dynamic_cast<CMontagePanel*>(panel ? panel : GetPanel())) {
            montage->m_layout = m_layout;
            result = TRUE;
        }
    }
    return result;
}

// The new object's constructor may have taken the panel's layout; CopyAttributes puts this
// object's in its place.
std::unique_ptr<CPtObj> CMontageObj::Clone() const {
    auto copy = std::make_unique<CMontageObj>(m_pHost);
    copy->CopyFrom(*this);
    copy->CopyAttributes(*this, -1);
    return copy;
}

BOOL CMontageObj::FontsInstalled() const {
    return m_pHost && m_pHost->FaceFonts().IsInstalled(0);
}

// RunMontageDialog asks property 1 before it opens the sheet. Property 5 returns 1 even when out
// is null and no rectangle is handed over.
int CMontageObj::GetProperty(int id, int argument, RECT* out) const {
    switch (id) {
    case 1:
        return FontsInstalled();
    case 5:
        if (out) {
            CRect square(m_rect);
            MakeRectSquare(square);
            *out = square;
        }
        return 1;
    case 22:
        return 23;
    case 26:
        return 1;
    default:
        return CPtObj::GetProperty(id, argument, out);
    }
}

void CMontageObj::Serialize(CArchive& ar) {
    // The base class's data precedes the layout in the archive, for storing and loading alike.
    CPtObj::Serialize(ar);
    m_layout.Serialize(ar);
}

BOOL CMontageObj::GetPartRect(int kind, RECT& rect) const {
    if (!IsKind(kind))
        return FALSE;
    CRect r(m_layout.m_partRect[size_t(kind)]);
    // The target comes first, the source second. In an object rectangle from 0 to 180, a part
    // reaching from 100 to 200 in the layout lies at 45 to 90.
    MapRectBetween(m_rect, kLayoutSquare, r);
    rect = r;
    return TRUE;
}

BOOL CMontageObj::SetPartRect(int kind, const RECT& rect) {
    if (!IsKind(kind))
        return FALSE;
    CRect r(rect);
    // Kept inside while still in the object's coordinates, before the mapping back to layout
    // units.
    KeepRectInside(m_rect, r);
    MapRectBetween(kLayoutSquare, m_rect, r);
    m_layout.m_partRect[size_t(kind)] = r;
    return TRUE;
}

void CMontageObj::Draw(CDC* dc, int) {
    CRect rect(m_rect);
    rect.NormalizeRect();
    if (!dc || rect.IsRectEmpty() || !FontsInstalled())
        return;
    const int saved = dc->SaveDC();
    // Has to happen while the caller's mapping is still set. From here on sizes are in pixels, so
    // the minimum size and the font heights don't depend on the caller's units.
    dc->LPtoDP(&rect);
    rect.NormalizeRect();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CPtGdi gdi;
    gdi.Select(dc, *this);
    const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    // A turned face (quarter turns): its layout turned about the layout's centre, the glyphs
    // turned the other way round by escapement, anchored on the side their tops now face.
    const int angle = ((m_angle % 360) + 360) % 360;
    // Rounds to the nearest quarter: 90 gives quadrant 1 and escapement 2700, -90 becomes 270 and
    // gives quadrant 3 and 900, and 350 falls back to quadrant 0. Escapement counts tenths of a
    // degree.
    const int quadrant = ((angle + 45) / 90) % 4;
    const int escapement = angle == 0 ? 0 : (360 - angle) * 10;
    const bool across = quadrant == 1 || quadrant == 3;

    for (int kind : kDrawOrder) {
        const int n = m_layout.m_partNo[size_t(kind)];
        if (n < 1)
            continue;
        const FacePartKind& k = Kind(kind);
        CRect part(m_layout.m_partRect[size_t(kind)]);
        if (angle != 0) {
            POINT corners[2] = {{part.left, part.top}, {part.right, part.bottom}};
            RotatePointsQuarter(kLayoutSquare, corners, 2, angle);
            part = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        }
        // Turning can exchange left with right or top with bottom, which would make the width or
        // height negative.
        part.NormalizeRect();
        MapRectBetween(rect, kLayoutSquare, part);
        int cx = part.Width(), cy = part.Height();
        if (cx <= 2 || cy <= 2)
            continue;
        CPoint at(part.left + cx / 2, part.top);
        if (quadrant == 1)
            at = CPoint(part.right, part.top + cy / 2);
        else if (quadrant == 2)
            at = CPoint(part.left + cx / 2, part.bottom);
        else if (quadrant == 3)
            at = CPoint(part.left, part.top + cy / 2);
        // The font is fitted in the glyph's own directions. A part lying 60 wide and 30 high after
        // a quarter turn needs a glyph 30 wide and 60 high. The anchor above uses the sizes before
        // the exchange.
        if (across)
            std::swap(cx, cy);
        const int c = GlyphCode(kind, n);
        CFont fitted;
        if (c == 0 || !CreateFittedPartFont(dc, fitted, c, cx, cy, k.font, escapement))
            continue;
        CFont* kept = dc->SelectObject(&fitted);
        if (k.flags & kCentreInk) {
            ABC abc{};
            if (dc->GetCharABCWidths(UINT(c), UINT(c), &abc)) {
                // TA_CENTER centres the advance, not the ink. With a left bearing of 2 and a right
                // one of 10, the ink sits 4 to the left, and the move is 4.
                const int move = (abc.abcC - abc.abcA) / 2;
                // Kind 1 is shifted by 2 pixels at most; a larger offset is left as the font has
                // it.
                if (kind != 1 || std::abs(move) <= 2) {
                    if (angle % 180 >= 45)
                        at.y -= move;
                    else
                        at.x += move;
                }
            }
        }
        COLORREF previous = dc->GetTextColor();
        const bool recoloured = !(k.flags & kKeepsBrushColour);
        if (recoloured)
            previous = dc->SetTextColor(FeatureColour(*this, kind));
        if (kind == 0) {
            // 'G' in the background colour goes down first, so that 'J' and the layers after it
            // lie on top.
            const COLORREF main = dc->SetTextColor(dc->GetBkColor());
            Glyph(dc, at, 'G', rect);
            dc->SetTextColor(main);
            Glyph(dc, at, 'J', rect);
        }
        DrawLayers(dc, *this, LayersBefore(kind, n, c), at, rect, cx, cy, escapement);
        // Values 1 to 4 draw 'w' to 'z'. The range test matters because an archive can supply any
        // byte here. The accessory goes before the main glyph, which may cover it.
        const int accessory = m_layout.m_extra[2];
        if (kind == 0 && accessory >= 1 && accessory <= 4)
            Glyph(dc, at, 'v' + accessory, rect);
        Glyph(dc, at, c, rect);
        DrawLayers(dc, *this, LayersAfter(kind, n, c), at, rect, cx, cy, escapement);
        if (recoloured)
            dc->SetTextColor(previous);
        dc->SelectObject(kept);
    }

    dc->SetBkMode(oldMode);
    dc->SetTextAlign(oldAlign);
    gdi.Restore(dc);
    // Brings back the mapping mode and origins that were replaced above.
    dc->RestoreDC(saved);
}

// Ignores the part's own rectangle and the face's angle, and works in the mapping the DC already
// has.
void CMontageObj::DrawPart(CDC* dc, int kind, int) {
    if (!dc || !IsKind(kind))
        return;
    const int n = m_layout.m_partNo[size_t(kind)];
    const int c = GlyphCode(kind, n);
    if (n < 1 || c == 0)
        return;
    CPtGdi gdi;
    gdi.Select(dc, *this);
    const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    int h = m_rect.Height(), w = 0;
    if (kind == 3 || kind == 11) {
        // These two kinds are drawn three times as wide as high: a rectangle 40 high gives h 30
        // and w 90. The other kinds keep w 0 and so their natural width.
        h = (h / 4) * 3;
        w = 3 * h;
    } else if (kind == 0) {
        h -= 3;
    }
    CFont fitted;
    if (CreateFittedPartFont(dc, fitted, c, w, h, Kind(kind).font)) {
        CFont* kept = dc->SelectObject(&fitted);
        COLORREF previous = dc->GetTextColor();
        if (kind != 2)
            previous = dc->SetTextColor(FeatureColour(*this, kind));
        const CPoint at((m_rect.left + m_rect.right) / 2, m_rect.top + (kind == 0 ? 2 : 0));
        DrawLayers(dc, *this, LayersBefore(kind, n, c), at, m_rect, w, h);
        Glyph(dc, at, c, m_rect);
        DrawLayers(dc, *this, LayersAfter(kind, n, c), at, m_rect, w, h);
        if (kind == 1) {
            // The head under the hair, so that a hair style reads as one.
            const int t = m_rect.Width() / 3;
            // For a rectangle 90 by 80 at the origin, t is 30 and q runs from 20 to 70 across and
            // 10 to 70 down; the ellipse reaches down to 75 and the block below it spans 30 to 60.
            CRect q(m_rect);
            q.DeflateRect(MulDiv(t, 2, 3), m_rect.Height() / 8);
            CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
            // With the null pen a rectangle comes out one unit shorter, which the added 1 makes up
            // for.
            dc->Rectangle(m_rect.left + t, q.bottom, m_rect.right - t, m_rect.bottom + 1);
            CPen outline(PS_SOLID, 1, dc->GetTextColor());
            dc->SelectObject(&outline);
            dc->Ellipse(q.left, q.top, q.right, (m_rect.bottom + q.bottom) / 2);
            // Also takes outline out of the DC before it is destroyed.
            dc->SelectObject(oldPen);
        } else if (kind != 2) {
            dc->SetTextColor(previous);
        }
        dc->SelectObject(kept);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextAlign(oldAlign);
    gdi.Restore(dc);
}

// The sheet edits a working copy, so cancelling leaves this object and *picture unchanged. Without
// the fonts or a place for the picture it doesn't open.
BOOL CMontageObj::RunMontageDialog(HGLOBAL* picture) {
    if (!GetProperty(1, 0, nullptr) || !picture)
        return FALSE;
    CPtObjProperty sheet(1346, m_pHost);
    sheet.WorkingFace().CopyAttributes(*this, -1);
    if (sheet.Run(*this, 6) != IDOK)
        return FALSE;
    *picture = sheet.TakeFacePicture();
    // Only the layout comes back; other attributes changed in the working face stay behind.
    CopyAttributes(sheet.WorkingFace(), kPtLayoutOnly);
    if (m_tag == 0) {
        // An empty rectangle at the origin becomes -720 to 720 both ways, 1440 on a side.
        if (m_rect.IsRectEmpty())
            m_rect.InflateRect(720, 720);
        StoreAttributes(-1, 0, nullptr);
    }
    return TRUE;
}
