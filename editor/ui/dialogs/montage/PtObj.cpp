/*
 * Keeps a parts object's rectangle, angle and drawing attributes, and moves the attributes between
 * the object and its class's panel of defaults. Attributes travel in groups: GetAttributeMask
 * tells which ones a class supports, and loading or copying gives the others the language's
 * defaults. Without a host the object uses a panel of its own. CPtGdi turns the attributes into a
 * pen and a brush; a Select needs a later Restore on the same device context.
 */
#include "editor/ui/dialogs/montage/PtObj.h"

#include "editor/model/io/previews/PreviewHelpers.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Palette.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CPtObj, CCmdTarget)

namespace {

// The groups in the order they are exchanged.
constexpr int kGroupOrder[] = {kPtBrush, kPtPen, kPtArrows, kPtColours, kPtMixMode};
constexpr int kDefaultBackground = 7;

int Normalised(int mask) {
    return mask == -1 || mask == kPtLayoutOnly ? kPtAllGroups : mask;
}

} // namespace

// While this constructor runs, virtual calls such as GetPanel reach CPtObj's own versions, so a
// derived class gets its own panel's values only by loading again. With a host, the load may also
// add a new panel to the program's list.
CPtObj::CPtObj(IPartsHost* host) : m_pHost(host) {
    Reset();
    CPtObj::LoadAttributes(-1, 0, nullptr);
}

CPtObj::CPtObj(IPartsHost* host, const RECT& rect) : CPtObj(host) {
    CPtObj::Create(rect);
}

CPtObj::~CPtObj() = default;

void CPtObj::Reset() {
    m_rect.SetRectEmpty();
    m_unused1 = m_tag = m_unused2 = m_angle = 0;
    m_flag1 = m_flag2 = 0;
    m_name.Empty();
}

BOOL CPtObj::Create(const RECT& rect, int, int) {
    Reset();
    m_rect = rect;
    LoadAttributes(-1, 0, nullptr);
    return TRUE;
}

void CPtObj::GetTypeName(CString& name) const {
    name.LoadString(1384);
}

CPtPanel* CPtObj::GetPanel() {
    return FindOrMakePanel<CPtPanel>();
}

// A group this object's class does not support is set to the defaults, not left as it was. The
// target's mask decides, not the source's.
BOOL CPtObj::CopyAttributes(const CPtObj& source, int mask) {
    const PtAttributes defaults = PtAttributes::Defaults(m_pHost ? m_pHost->LanguageId() : 0);
    for (int group : kGroupOrder)
        if (mask & group)
            CopyGroup(GetAttributeMask(group) ? static_cast<const PtAttributes&>(source) : defaults, group);
    return TRUE;
}

BOOL CPtObj::LoadAttributes(int mask, int, CPtPanel* panel) {
    mask = Normalised(mask);
    if (!(mask & kPtAllGroups))
        return FALSE;
    // GetPanel is virtual, so a class can load from a panel of its own; if it gives none, the
    // defaults are used.
    if (!panel)
        panel = GetPanel();
    const PtAttributes defaults = PtAttributes::Defaults(m_pHost ? m_pHost->LanguageId() : 0);
    for (int group : kGroupOrder)
        if (mask & group)
            CopyGroup(GetAttributeMask(group) && panel ? static_cast<const PtAttributes&>(*panel) : defaults, group);
    return TRUE;
}

// Writes this object's values into the panel, from which later objects can start. Groups the class
// lacks are skipped, so the panel keeps its values for them. The which argument narrows the colour
// group alone: with 4 and a mask of -1, only the mouth and moustache colours are stored, but the
// other supported groups still go over whole.
BOOL CPtObj::StoreAttributes(int mask, int which, CPtPanel* panel) {
    mask = Normalised(mask);
    if (!(mask & kPtAllGroups))
        return FALSE;
    if (!panel)
        panel = GetPanel();
    if (!panel)
        return TRUE;
    for (int group : kGroupOrder) {
        if (!(mask & group) || !GetAttributeMask(group))
            continue;
        if (group != kPtColours || which == 0) {
            panel->CopyGroup(*this, group);
            continue;
        }
        switch (which) {
        case 1:
            panel->BrushColor = BrushColor;
            break;
        case 2:
            panel->PenColor = PenColor;
            break;
        case 3:
            panel->BkColor = BkColor;
            break;
        case 4:
            panel->MouColor = MouColor;
            panel->TacheColor = TacheColor;
            break;
        case 5:
            panel->EyeColor = EyeColor;
            panel->BrowsColor = BrowsColor;
            break;
        default:
            break;
        }
    }
    return TRUE;
}

// Makes a plain CPtObj, so a derived class must override this to keep its type and extra fields.
std::unique_ptr<CPtObj> CPtObj::Clone() const {
    auto copy = std::make_unique<CPtObj>(m_pHost);
    copy->CopyFrom(*this);
    return copy;
}

// The host and the object's own panel are not copied: the target stays in the program it was made
// for.
void CPtObj::CopyFrom(const CPtObj& source) {
    CopyAttributes(source, -1);
    m_rect = source.m_rect;
    m_angle = source.m_angle;
    m_tag = source.m_tag;
    m_unused1 = source.m_unused1;
    m_unused2 = source.m_unused2;
    m_flag1 = source.m_flag1;
    m_flag2 = source.m_flag2;
    m_name = source.m_name;
}

void CPtObj::Draw(CDC*, int) {}

void CPtObj::DrawRect(CDC* dc, const RECT& rect) {
    if (dc)
        dc->Rectangle(&rect);
}

BOOL CPtObj::Offset(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return FALSE;
    m_rect.OffsetRect(dx, dy);
    return TRUE;
}

CPoint PtAnchorPoint(const CRect& r, int anchor) {
    const int w = r.Width(), h = r.Height();
    switch (anchor) {
    case 2:
        return CPoint(r.left + w / 2, r.top);
    case 3:
        return CPoint(r.right, r.top);
    case 4:
        return CPoint(r.left, r.top + h / 2);
    case 5:
        return CPoint(r.right, r.top + h / 2);
    case 6:
        return CPoint(r.left, r.bottom);
    case 7:
        return CPoint(r.left + w / 2, r.bottom);
    case 8:
        return CPoint(r.right, r.bottom);
    case 9:
        return CPoint(r.left + w / 2, r.top + h / 2);
    default:
        return CPoint(r.left, r.top);
    }
}

// Mode 1 keeps the current proportions and takes the largest size that fits: a 200 x 100 object
// given 100 x 100 gets h = 50 and w = 200, and w is then cut to 100. Other modes take the
// rectangle as given.
void CPtObj::SetRectFitted(const RECT& given, int mode, int anchor) {
    if (mode != 1) {
        SetRect(given);
        return;
    }
    const int w1 = std::abs(m_rect.Width()), h1 = std::abs(m_rect.Height());
    const int w0 = std::abs(int(given.right - given.left)), h0 = std::abs(int(given.bottom - given.top));
    // A current width or height of 0 has no proportion to keep and cannot be a divisor, so the
    // given size is used.
    int h = w1 ? MulDiv(h1, w0, w1) : h0;
    int w = h1 ? MulDiv(w1, h0, h1) : w0;
    if (h > h0)
        h = h0;
    else if (w > w0)
        w = w0;
    const int sx = given.right >= given.left ? 1 : -1;
    const int sy = given.bottom >= given.top ? 1 : -1;
    CRect result(given.left, given.top, given.left + sx * w, given.top + sy * h);
    if (anchor) {
        CRect target(given);
        target.NormalizeRect();
        CRect fitted(0, 0, w, h);
        // The same anchor point of both rectangles is made to coincide: with anchor 9, a 100 x 50
        // result in a 100 x 100 square from 0 runs from 25 to 75 vertically.
        const CPoint at = PtAnchorPoint(target, anchor);
        const CPoint own = PtAnchorPoint(fitted, anchor);
        result = CRect(at.x - own.x, at.y - own.y, at.x - own.x + w, at.y - own.y + h);
    }
    SetRect(result);
}

BOOL CPtObj::SetRect(const RECT& rect) {
    if (m_rect == CRect(rect))
        return FALSE;
    m_rect = rect;
    return TRUE;
}

BOOL CPtObj::SetAngle(int degrees) {
    if (!GetAttributeMask(kPtRotation) || degrees == m_angle)
        return FALSE;
    POINT corners[2] = {{m_rect.left, m_rect.top}, {m_rect.right, m_rect.bottom}};
    // The angle given is absolute, so the corners turn by the difference only: from 90 to 270 they
    // turn by 180. The turn can swap the corners' order, hence the normalising.
    RotatePointsQuarter(m_rect, corners, 2, degrees - m_angle);
    m_rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    m_rect.NormalizeRect();
    m_angle = degrees;
    return TRUE;
}

int CPtObj::GetProperty(int id, int, RECT* out) const {
    switch (id) {
    case 1:
    case 22:
        return 1;
    case 5:
        if (out)
            *out = m_rect;
        return 0;
    case 16:
        return m_rect.IsRectEmpty();
    default:
        return 0;
    }
}

COLORREF CPtObj::GetRoleColor(int role) const {
    return role == 1 ? BrushColor : role == 2 ? PenColor : BkColor;
}

void CPtObj::ExchangeColours(PtColourSlots& page, int direction) {
    // The order must match PtColourSlots, where the line colour comes third, after the background.
    const std::array<COLORREF*, 7> own = {&BrushColor, &BkColor, &PenColor, &EyeColor,
                                          &MouColor,   &BrowsColor, &TacheColor};
    for (size_t i = 0; i < page.size(); ++i) {
        if (direction == 0)
            page[i] = *own[i];
        else
            *own[i] = page[i];
    }
}

COLORREF CPtObj::BackgroundColour() const {
    int index = m_pHost ? m_pHost->BackgroundColorIndex() : kDefaultBackground;
    // The page's colours are the twenty of the default palette; another index takes the default.
    if (index < 0 || index > 19)
        index = kDefaultBackground;
    CPalette* palette = CPalette::FromHandle(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    PALETTEENTRY entry{};
    if (!palette || palette->GetPaletteEntries(UINT(index), 1, &entry) != 1)
        return RGB(255, 255, 255);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

void CPtObj::DrawWithBackground(CDC* dc, const RECT* fill) {
    if (!dc)
        return;
    const COLORREF background = BackgroundColour();
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBk = dc->SetBkColor(background);
    if (fill)
        dc->FillSolidRect(fill, background);
    Draw(dc, 0x8000);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBk);
}

// ---- CPtGdi ----

void CPtGdi::Select(CDC* dc, const CPtObj& obj) {
    if (!dc)
        return;
    m_crOldText = dc->SetTextColor(obj.BrushColor);
    m_crOldBk = dc->SetBkColor(obj.BkColor);
    m_nOldRop = dc->SetROP2(obj.ROPMode);

    CGdiObject* old = nullptr;
    if (obj.GetAttributeMask(kPtBrush)) {
        if (obj.BrushStyle == BS_NULL || obj.BrushStyle == 5 || obj.BrushStyle == 6) {
            old = dc->SelectStockObject(NULL_BRUSH);
        } else {
            m_brush.DeleteObject();
            LOGBRUSH lb{UINT(obj.BrushStyle), obj.BrushColor, ULONG_PTR(obj.BrushHatch)};
            if (m_brush.CreateBrushIndirect(&lb)) {
                // The hatch is tied to the object's bottom right corner, so it moves with the
                // object. SetBrushOrg takes device pixels, and the origin is kept within 8: a
                // corner at (19, 10) gives (3, 2). It applies to the next brush selected, so it is
                // set before SelectObject.
                CPoint corner(obj.m_rect.right, obj.m_rect.bottom);
                dc->LPtoDP(&corner);
                m_brush.UnrealizeObject();
                dc->SetBrushOrg(corner.x & 7, corner.y & 7);
                old = dc->SelectObject(&m_brush);
            }
        }
    } else {
        old = dc->SelectStockObject(NULL_BRUSH);
    }
    // Only the first brush replaced is kept, so a second Select does not overwrite the original
    // with m_brush.
    if (old && !m_pOldBrush)
        m_pOldBrush = old;

    old = nullptr;
    if (obj.GetAttributeMask(kPtPen)) {
        m_pen.DeleteObject();
        LOGPEN lp{UINT(obj.PenStyle), POINT{obj.PenWidth, obj.PenWidth2}, obj.PenColor};
        old = m_pen.CreatePenIndirect(&lp) ? dc->SelectObject(&m_pen) : dc->SelectStockObject(NULL_PEN);
    } else {
        old = dc->SelectStockObject(NULL_PEN);
    }
    if (old && !m_pOldPen)
        m_pOldPen = old;
}

void CPtGdi::Restore(CDC* dc) {
    if (!dc)
        return;
    // Selecting the old objects back releases m_brush and m_pen from the context, which GDI
    // requires before they can be deleted. Clearing the pointers lets the next Select save afresh.
    if (m_pOldBrush) {
        dc->SelectObject(m_pOldBrush);
        m_pOldBrush = nullptr;
    }
    if (m_pOldPen) {
        dc->SelectObject(m_pOldPen);
        m_pOldPen = nullptr;
    }
    dc->SetTextColor(m_crOldText);
    dc->SetBkColor(m_crOldBk);
    dc->SetROP2(m_nOldRop);
}
