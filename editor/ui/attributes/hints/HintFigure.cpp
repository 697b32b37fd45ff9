/*
 * Records small drawings as lists of operations and replays them on a device context. The drawing
 * methods of HintFigure only append to ops, so a figure can be built and queried without a device;
 * PaintHintFigure later walks the list in order, and later operations paint over earlier ones.
 * Pen, brush and mapping mode stay in force from one operation to the next, and the painter puts
 * the caller's pen and brush back before it returns. The helpers at the top turn computed values
 * into coordinates that fit an int.
 */
#include "editor/ui/attributes/hints/HintFigure.h"

#include "geometry/EMath.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Pen.h"

#include <cmath>
#include <memory>

namespace SewAttrHints {

namespace {
// Far outside any window, far inside the int range.
constexpr double kHintCoordLimit = 1.0e7;
double HintClamp(double v) {
    // Only NaN differs from itself. It becomes 0, because converting NaN or an out-of-range double
    // to int is undefined.
    if (!(v == v))
        return 0.0;
    return v < -kHintCoordLimit ? -kHintCoordLimit : (v > kHintCoordLimit ? kHintCoordLimit : v);
}
} // namespace

int Round(double v) {
    // Clamping comes first, so 3.0e9, too large for a 32-bit int, ends as 10000000. An infinity
    // ends at the limit of its sign.
    return CEMath::round(HintClamp(v));
}
int Cut(double v) {
    // Drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    return int(HintClamp(v));
}

} // namespace SewAttrHints

// ---- the figure ----

HintOp& HintFigure::Add(HintOp::Kind kind) {
    // The reference is meant for filling in the new operation at once; the callers do not keep it
    // past the next Add.
    HintOp& op = ops.emplace_back();
    op.kind = kind;
    return op;
}

void HintFigure::Fill(int l, int t, int r, int b, COLORREF colour) {
    HintOp& op = Add(HintOp::Fill);
    // Rectangles are stored as left and top in x and y, right and bottom in x2 and y2. The right
    // and bottom edges themselves are not painted.
    op.x = l, op.y = t, op.x2 = r, op.y2 = b, op.colour = colour;
}
void HintFigure::Pen(HintPen pen) {
    Add(HintOp::Pen).pen = pen;
}
void HintFigure::SolidBrush(COLORREF colour) {
    HintOp& op = Add(HintOp::Brush);
    op.colour = colour;
    // A Brush operation uses its pen field as a switch: Entry asks for the caller's brush back,
    // anything else for a new brush in colour. Black is set here so that it cannot be taken for
    // Entry.
    op.pen = HintPen::Black;
}
void HintFigure::EntryBrush() {
    Add(HintOp::Brush).pen = HintPen::Entry;
}
void HintFigure::Move(int x, int y) {
    HintOp& op = Add(HintOp::MoveTo);
    op.x = x, op.y = y;
    // m_cur follows the position the device will have when the figure is painted. Only the
    // operations that move that position update it.
    m_cur = {x, y};
}
void HintFigure::Line(int x, int y) {
    HintOp& op = Add(HintOp::LineTo);
    op.x = x, op.y = y;
    m_cur = {x, y};
}
void HintFigure::Box(int x, int y) {
    HintOp& op = Add(HintOp::NeedleBox);
    op.x = x, op.y = y;
    // The outline is closed, so the position ends at the point where it began.
    m_cur = {x, y};
}
void HintFigure::BoxWide(int x, int y) {
    HintOp& op = Add(HintOp::NeedleBoxWide);
    op.x = x, op.y = y;
    m_cur = {x, y};
}
void HintFigure::Mark(int x, int y) {
    HintOp& op = Add(HintOp::NeedleMark);
    op.x = x, op.y = y;
}
void HintFigure::Block(int l, int t, int r, int b) {
    HintOp& op = Add(HintOp::Block);
    op.x = l, op.y = t, op.x2 = r, op.y2 = b;
}
void HintFigure::Ellipse(int l, int t, int r, int b) {
    HintOp& op = Add(HintOp::Ellipse);
    op.x = l, op.y = t, op.x2 = r, op.y2 = b;
}
void HintFigure::Rect(int l, int t, int r, int b) {
    HintOp& op = Add(HintOp::Rectangle);
    op.x = l, op.y = t, op.x2 = r, op.y2 = b;
}
void HintFigure::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    HintOp& op = Add(HintOp::Arc);
    // The first four values bound the ellipse; x3, y3 and x4, y4 give the directions from its
    // centre in which the arc starts and ends.
    op.x = l, op.y = t, op.x2 = r, op.y2 = b, op.x3 = x3, op.y3 = y3, op.x4 = x4, op.y4 = y4;
}
void HintFigure::Bezier(std::vector<POINT> points) {
    // PolyBezier needs one starting point and then three points for each curve, so 4, 7 or 10
    // points and so on.
    Add(HintOp::Bezier).points = std::move(points);
}
void HintFigure::Polyline(std::vector<POINT> points) {
    Add(HintOp::Polyline).points = std::move(points);
}
void HintFigure::Text(int x, int y, std::string text) {
    HintOp& op = Add(HintOp::Text);
    op.x = x, op.y = y, op.text = std::move(text);
}
void HintFigure::Bitmap(UINT id) {
    // Only the resource id is kept. The place is worked out when painting, from the size of the
    // area.
    Add(HintOp::Bitmap).id = id;
}
void HintFigure::Isotropic(int wx, int wy, int vx, int vy) {
    // The window extent goes in x and y, the viewport extent in x2 and y2. A pair must be closed
    // by EndIsotropic before the next begins, since the painter remembers one earlier mapping
    // only.
    HintOp& op = Add(HintOp::Isotropic);
    op.x = wx, op.y = wy, op.x2 = vx, op.y2 = vy;
}
void HintFigure::EndIsotropic() {
    Add(HintOp::EndIsotropic);
}

int HintFigure::Count(HintOp::Kind kind) const {
    int n = 0;
    for (const HintOp& op : ops)
        n += op.kind == kind;
    return n;
}

std::vector<const HintOp*> HintFigure::Of(HintOp::Kind kind) const {
    // The pointers refer into ops and are good only until the figure is changed.
    std::vector<const HintOp*> out;
    for (const HintOp& op : ops)
        if (op.kind == kind)
            out.push_back(&op);
    return out;
}

// ---- inputs ----

float HintInputs::F(SewAttrField f) const {
    // Lengths and densities are read through Measure, as the value in display units; the other
    // kinds are plain numbers.
    const SewAttrKind kind = SewAttrFieldInfoOf(f).kind;
    if (kind == SewAttrKind::Length || kind == SewAttrKind::Density)
        return values->Measure(f).display;
    return float(values->Number(f));
}

int HintInputs::I(SewAttrField f) const {
    const SewAttrKind kind = SewAttrFieldInfoOf(f).kind;
    // The same choice as in F, but a measure is rounded to a whole number and clamped, so 2.6
    // becomes 3.
    if (kind == SewAttrKind::Length || kind == SewAttrKind::Density)
        return SewAttrHints::Round(values->Measure(f).display);
    return values->Number(f);
}

// ---- the painter ----

namespace {

// The pens of one drawing, made when first selected and freed after the entry pen is back.
class HintPenSet {
public:
    CPen* Get(HintPen pen) {
        // The enum value is the index, so a pen added to HintPen needs a value below the size of
        // m_pens.
        std::unique_ptr<CPen>& slot = m_pens[size_t(pen)];
        if (!slot) {
            slot = std::make_unique<CPen>();
            switch (pen) {
            case HintPen::LightGrey:
                // Width 0 means one device pixel under any mapping, so such a pen stays thin
                // inside an isotropic section, where a width of 1 is scaled.
                slot->CreatePen(PS_SOLID, 0, RGB(211, 211, 211));
                break;
            case HintPen::Red:
                slot->CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
                break;
            case HintPen::RedDot:
                slot->CreatePen(PS_DOT, 1, RGB(255, 0, 0));
                break;
            case HintPen::RedWide: {
                LOGBRUSH brush{BS_SOLID, RGB(255, 0, 0), 0};
                // Flat ends make the wide line stop at its end points, where the default round
                // caps would run past them.
                slot->CreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID, 3, &brush);
                break;
            }
            case HintPen::Cyan:
                slot->CreatePen(PS_SOLID, 0, RGB(0, 255, 255));
                break;
            case HintPen::BlackDot:
                slot->CreatePen(PS_DOT, 0, RGB(0, 0, 0));
                break;
            // Entry and Black do not get here: the painter restores the first and takes the second
            // from the stock pens.
            default:
                break;
            }
        }
        return slot.get();
    }

private:
    std::unique_ptr<CPen> m_pens[8];
};

void PaintHintBitmap(CDC* dc, UINT id, int width, int height) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    // Centres the picture: 120 pixels in a width of 200 start at 40. A picture wider than the area
    // gets a negative start, 300 giving -50, so its middle stays in the centre.
    dc->BitBlt((width - info.bmWidth) / 2, (height - info.bmHeight) / 2, info.bmWidth, info.bmHeight, &memory,
               0, 0, SRCCOPY);
    // The bitmap must not be selected in a DC when it is deleted at the end of the function.
    memory.SelectObject(old);
}

} // namespace

void PaintHintFigure(CDC* dc, const HintFigure& figure, int width, int height, CFont* font) {
    HintPenSet pens;
    CGdiObject* entryPen = nullptr;
    bool penChanged = false;
    std::unique_ptr<CBrush> brush;
    CBrush* entryBrush = nullptr;
    bool brushChanged = false;
    int mapMode = 0;
    CSize windowExt, viewportExt;
    for (const HintOp& op : figure.ops) {
        switch (op.kind) {
        case HintOp::Fill: {
            const CRect r(op.x, op.y, op.x2, op.y2);
            dc->FillSolidRect(&r, op.colour);
            break;
        }
        case HintOp::Pen: {
            CGdiObject* previous = nullptr;
            if (op.pen == HintPen::Entry) {
                // Without a change since the last restore, entryPen is not current and the
                // caller's pen is already selected.
                if (penChanged)
                    dc->SelectObject(entryPen);
                penChanged = false;
                break;
            }
            if (op.pen == HintPen::Black)
                previous = dc->SelectStockObject(BLACK_PEN);
            else
                previous = dc->SelectObject(pens.Get(op.pen));
            // Only the first change sees the caller's pen. With Red followed by Cyan, the second
            // selection returns the red pen, which must not replace the saved one.
            if (!penChanged)
                entryPen = previous;
            penChanged = true;
            break;
        }
        case HintOp::Brush:
            if (op.pen == HintPen::Entry) {
                if (brushChanged)
                    dc->SelectObject(entryBrush);
                brushChanged = false;
                break;
            }
            {
                auto made = std::make_unique<CBrush>(op.colour);
                CBrush* previous = dc->SelectObject(made.get());
                if (!brushChanged)
                    entryBrush = previous;
                brushChanged = true;
                // The earlier brush is freed here, after the new one has been selected, so the
                // brush in use by the DC is not deleted.
                brush = std::move(made);
            }
            break;
        case HintOp::MoveTo:
            dc->MoveTo(op.x, op.y);
            break;
        case HintOp::LineTo:
            dc->LineTo(op.x, op.y);
            break;
        case HintOp::NeedleBox:
            // Outlines a box 2 pixels wide and 3 high: for the point 10, 10 it covers x 10 to 11
            // and y 9 to 11. The last line returns to the start and closes it.
            dc->MoveTo(op.x, op.y);
            dc->LineTo(op.x, op.y - 1);
            dc->LineTo(op.x + 1, op.y - 1);
            dc->LineTo(op.x + 1, op.y + 1);
            dc->LineTo(op.x, op.y + 1);
            dc->LineTo(op.x, op.y);
            break;
        case HintOp::NeedleBoxWide:
            // The lying form, 3 pixels wide and 2 high: for 10, 10 it covers x 9 to 11 and y 10 to
            // 11.
            dc->MoveTo(op.x, op.y);
            dc->LineTo(op.x + 1, op.y);
            dc->LineTo(op.x + 1, op.y + 1);
            dc->LineTo(op.x - 1, op.y + 1);
            dc->LineTo(op.x - 1, op.y);
            dc->LineTo(op.x, op.y);
            break;
        case HintOp::NeedleMark:
            // A solid square centred on the point, from one pixel before it to one after in both
            // directions.
            dc->FillSolidRect(op.x - 1, op.y - 1, 3, 3, RGB(0, 0, 0));
            break;
        case HintOp::Block: {
            const CRect r(op.x, op.y, op.x2, op.y2);
            dc->FillSolidRect(&r, RGB(0, 0, 0));
            break;
        }
        case HintOp::Ellipse:
            dc->Ellipse(op.x, op.y, op.x2, op.y2);
            break;
        case HintOp::Rectangle:
            dc->Rectangle(op.x, op.y, op.x2, op.y2);
            break;
        case HintOp::Arc:
            dc->Arc(op.x, op.y, op.x2, op.y2, op.x3, op.y3, op.x4, op.y4);
            break;
        case HintOp::Bezier:
            dc->PolyBezier(op.points.data(), int(op.points.size()));
            break;
        case HintOp::Polyline:
            dc->Polyline(op.points.data(), int(op.points.size()));
            break;
        case HintOp::Text: {
            const COLORREF background = dc->SetBkColor(RGB(255, 255, 255));
            // Without a font the text is drawn in the one the DC already has, and nothing needs to
            // be put back.
            CFont* previous = font ? dc->SelectObject(font) : nullptr;
            dc->TextOut(op.x, op.y, CString(op.text.c_str()));
            if (font)
                dc->SelectObject(previous);
            dc->SetBkColor(background);
            break;
        }
        case HintOp::Bitmap:
            PaintHintBitmap(dc, op.id, width, height);
            break;
        case HintOp::Isotropic:
            // The mode comes first because fixed modes such as MM_TEXT ignore the extents. The
            // window extent goes before the viewport extent, which GDI adjusts to keep both axes
            // at the same scale.
            mapMode = dc->SetMapMode(MM_ISOTROPIC);
            windowExt = dc->SetWindowExt(op.x, op.y);
            viewportExt = dc->SetViewportExt(op.x2, op.y2);
            break;
        case HintOp::EndIsotropic:
            dc->SetWindowExt(windowExt);
            dc->SetViewportExt(viewportExt);
            // SetMapMode returns 0 on failure, and mapMode is also 0 if no section was opened;
            // MM_TEXT is used in both cases.
            dc->SetMapMode(mapMode ? mapMode : MM_TEXT);
            break;
        }
    }
    // Covers figures that do not end by restoring the entry pen or brush. It must happen before
    // the return, where pens and brush delete their GDI objects.
    if (penChanged)
        dc->SelectObject(entryPen);
    if (brushChanged)
        dc->SelectObject(entryBrush);
}
