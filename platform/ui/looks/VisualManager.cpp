/*
 * Draws ribbon, status bar, panes, tabs and menus in the colours of one chosen look. The drawing
 * methods sit in the base class and ask the virtual GetColors for their palette, so a derived look
 * needs little more than its own row of kLooks. SetDefaultManager replaces the one current
 * manager, GetInstance hands it out and makes a plain one if none was set, and SetStyle picks
 * among the four Office 2007 palettes. Both setters raise a shared generation count. Several
 * methods fill a background and return the text colour, leaving the text itself to the caller.
 */
#include "platform/ui/looks/VisualManager.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/tooltips/TooltipManager.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <memory>

// These lines let SetDefaultManager create a look from its runtime class. The second argument must
// name the real base, since IsDerivedFrom walks this chain: Office2007 to Office2003 to OfficeXP
// to CMFCVisualManager.
IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOfficeXP, CMFCVisualManager)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManager)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2003, CMFCVisualManagerOfficeXP)
IMPLEMENT_DYNCREATE(CMFCVisualManagerVS2005, CMFCVisualManagerOffice2003)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2007, CMFCVisualManagerOffice2003)

BOOL CMFCVisualManagerWindows::m_b3DTabsXPTheme = FALSE;

namespace {

// One row per look, in the order of the members of AFX_LOOK_COLORS.
enum LookRow { Classic, OfficeXP, Windows, Office2003, VS2005, Blue2007, Black2007, Aqua2007, Silver2007, kLookRows };

// The values are matched to the members by position alone. A member added in the middle of
// AFX_LOOK_COLORS shifts the later colours of every row without a compile error, so each row has
// to be changed with it. The rows themselves must stay in the order of LookRow, which indexes
// them.
constexpr AFX_LOOK_COLORS kLooks[kLookRows] = {
    // Classic: the system's grey faces.
    {RGB(212, 208, 200), RGB(0, 0, 0), RGB(212, 208, 200), RGB(0, 0, 0), RGB(236, 233, 216), RGB(0, 0, 0),
     RGB(128, 128, 128), RGB(236, 233, 216), RGB(236, 233, 216), RGB(160, 160, 160), RGB(212, 208, 200),
     RGB(0, 0, 0), RGB(0, 0, 0), RGB(128, 128, 128), RGB(182, 189, 210), RGB(133, 146, 181), RGB(212, 213, 216),
     RGB(10, 36, 106), RGB(212, 208, 200), RGB(0, 0, 0), RGB(212, 208, 200), RGB(255, 255, 255),
     RGB(128, 128, 128), RGB(255, 255, 255), RGB(128, 128, 128), RGB(212, 208, 200), RGB(192, 188, 180),
     RGB(0, 0, 0), RGB(10, 36, 106), RGB(255, 255, 255), RGB(128, 128, 128), RGB(212, 208, 200),
     RGB(255, 255, 255), RGB(212, 208, 200), RGB(0, 0, 0), RGB(212, 208, 200), RGB(255, 255, 225),
     RGB(0, 0, 0), RGB(0, 0, 0), RGB(10, 36, 106), RGB(128, 128, 128), RGB(212, 208, 200)},
    // Office XP: light faces, blue-grey hot elements.
    {RGB(219, 216, 209), RGB(0, 0, 0), RGB(219, 216, 209), RGB(0, 0, 0), RGB(247, 246, 243), RGB(0, 0, 0),
     RGB(166, 166, 166), RGB(247, 246, 243), RGB(247, 246, 243), RGB(166, 166, 166), RGB(219, 216, 209),
     RGB(0, 0, 0), RGB(0, 0, 0), RGB(141, 141, 141), RGB(182, 189, 210), RGB(133, 146, 181), RGB(212, 213, 216),
     RGB(10, 36, 106), RGB(219, 216, 209), RGB(0, 0, 0), RGB(219, 216, 209), RGB(252, 252, 249),
     RGB(102, 102, 102), RGB(255, 255, 255), RGB(166, 166, 166), RGB(219, 216, 209), RGB(200, 196, 188),
     RGB(0, 0, 0), RGB(182, 189, 210), RGB(0, 0, 0), RGB(219, 216, 209), RGB(0, 0, 0), RGB(247, 246, 243),
     RGB(219, 216, 209), RGB(0, 0, 0), RGB(219, 216, 209), RGB(255, 255, 255), RGB(102, 102, 102),
     RGB(0, 0, 0), RGB(182, 189, 210), RGB(166, 166, 166), RGB(10, 36, 106)},
    // Windows: the desktop's blue captions.
    {RGB(235, 235, 235), RGB(0, 0, 0), RGB(235, 235, 235), RGB(0, 0, 0), RGB(250, 250, 250), RGB(0, 0, 0),
     RGB(172, 172, 172), RGB(250, 250, 250), RGB(250, 250, 250), RGB(200, 200, 200), RGB(235, 235, 235),
     RGB(60, 60, 60), RGB(0, 0, 0), RGB(109, 109, 109), RGB(229, 241, 251), RGB(204, 228, 247),
     RGB(204, 232, 255), RGB(0, 120, 215), RGB(0, 102, 204), RGB(255, 255, 255), RGB(235, 235, 235),
     RGB(242, 242, 242), RGB(150, 150, 150), RGB(255, 255, 255), RGB(172, 172, 172), RGB(240, 240, 240),
     RGB(215, 215, 215), RGB(0, 0, 0), RGB(153, 180, 209), RGB(0, 0, 0), RGB(191, 205, 219), RGB(68, 68, 68),
     RGB(255, 255, 255), RGB(230, 230, 230), RGB(0, 0, 0), RGB(240, 240, 240), RGB(255, 255, 255),
     RGB(118, 118, 118), RGB(0, 0, 0), RGB(6, 176, 37), RGB(172, 172, 172), RGB(0, 120, 215)},
    // Office 2003: blue bars.
    {RGB(158, 190, 245), RGB(0, 0, 0), RGB(158, 190, 245), RGB(0, 0, 0), RGB(227, 239, 255), RGB(0, 0, 0),
     RGB(59, 97, 156), RGB(227, 239, 255), RGB(216, 231, 252), RGB(123, 164, 224), RGB(177, 205, 249),
     RGB(0, 45, 150), RGB(0, 0, 0), RGB(141, 141, 141), RGB(255, 238, 194), RGB(254, 128, 62),
     RGB(255, 192, 111), RGB(0, 0, 128), RGB(89, 135, 214), RGB(255, 255, 255), RGB(196, 218, 250),
     RGB(246, 246, 246), RGB(0, 45, 150), RGB(255, 255, 255), RGB(123, 164, 224), RGB(196, 218, 250),
     RGB(158, 190, 245), RGB(0, 0, 0), RGB(89, 135, 214), RGB(255, 255, 255), RGB(158, 190, 245),
     RGB(0, 0, 0), RGB(255, 255, 255), RGB(196, 218, 250), RGB(0, 0, 0), RGB(196, 218, 250),
     RGB(255, 255, 255), RGB(0, 45, 150), RGB(0, 0, 0), RGB(89, 135, 214), RGB(123, 164, 224),
     RGB(0, 45, 150)},
    // Visual Studio 2005: warm grey with blue captions.
    {RGB(229, 229, 215), RGB(0, 0, 0), RGB(229, 229, 215), RGB(0, 0, 0), RGB(252, 252, 249), RGB(0, 0, 0),
     RGB(127, 157, 185), RGB(252, 252, 249), RGB(243, 243, 237), RGB(172, 168, 153), RGB(229, 229, 215),
     RGB(0, 0, 0), RGB(0, 0, 0), RGB(141, 141, 141), RGB(193, 210, 238), RGB(152, 181, 226),
     RGB(225, 230, 232), RGB(49, 106, 197), RGB(229, 229, 215), RGB(0, 0, 0), RGB(229, 229, 215),
     RGB(252, 252, 249), RGB(138, 134, 122), RGB(255, 255, 255), RGB(127, 157, 185), RGB(229, 229, 215),
     RGB(211, 211, 196), RGB(0, 0, 0), RGB(59, 128, 237), RGB(255, 255, 255), RGB(204, 199, 186),
     RGB(0, 0, 0), RGB(252, 252, 249), RGB(229, 229, 215), RGB(0, 0, 0), RGB(229, 229, 215),
     RGB(255, 255, 255), RGB(118, 118, 118), RGB(0, 0, 0), RGB(49, 106, 197), RGB(172, 168, 153),
     RGB(49, 106, 197)},
    // Office 2007, blue.
    {RGB(191, 219, 255), RGB(62, 106, 170), RGB(191, 219, 255), RGB(21, 66, 139), RGB(223, 236, 255),
     RGB(21, 66, 139), RGB(141, 178, 227), RGB(219, 234, 255), RGB(199, 224, 255), RGB(141, 178, 227),
     RGB(194, 216, 241), RGB(62, 106, 170), RGB(21, 66, 139), RGB(141, 141, 141), RGB(255, 231, 150),
     RGB(251, 171, 90), RGB(253, 204, 128), RGB(219, 206, 153), RGB(66, 108, 178), RGB(255, 255, 255),
     RGB(214, 232, 255), RGB(250, 250, 250), RGB(134, 134, 134), RGB(255, 255, 255), RGB(171, 193, 222),
     RGB(200, 222, 250), RGB(165, 195, 235), RGB(21, 66, 139), RGB(255, 219, 120), RGB(21, 66, 139),
     RGB(191, 219, 255), RGB(21, 66, 139), RGB(255, 255, 255), RGB(207, 226, 252), RGB(21, 66, 139),
     RGB(191, 219, 255), RGB(255, 255, 255), RGB(118, 118, 118), RGB(76, 76, 76), RGB(86, 167, 74),
     RGB(141, 178, 227), RGB(62, 106, 170)},
    // Office 2007, black.
    {RGB(83, 83, 83), RGB(255, 255, 255), RGB(83, 83, 83), RGB(255, 255, 255), RGB(235, 235, 235), RGB(0, 0, 0),
     RGB(145, 145, 145), RGB(235, 235, 235), RGB(220, 220, 220), RGB(145, 145, 145), RGB(193, 193, 193),
     RGB(60, 60, 60), RGB(0, 0, 0), RGB(141, 141, 141), RGB(255, 231, 150), RGB(251, 171, 90),
     RGB(253, 204, 128), RGB(219, 206, 153), RGB(40, 40, 40), RGB(255, 255, 255), RGB(110, 110, 110),
     RGB(250, 250, 250), RGB(134, 134, 134), RGB(255, 255, 255), RGB(145, 145, 145), RGB(70, 70, 70),
     RGB(50, 50, 50), RGB(255, 255, 255), RGB(255, 219, 120), RGB(0, 0, 0), RGB(120, 120, 120),
     RGB(255, 255, 255), RGB(255, 255, 255), RGB(170, 170, 170), RGB(0, 0, 0), RGB(200, 200, 200),
     RGB(255, 255, 255), RGB(118, 118, 118), RGB(76, 76, 76), RGB(86, 167, 74), RGB(145, 145, 145),
     RGB(60, 60, 60)},
    // Office 2007, aqua.
    {RGB(196, 212, 226), RGB(50, 70, 90), RGB(196, 212, 226), RGB(50, 70, 90), RGB(236, 242, 247),
     RGB(50, 70, 90), RGB(157, 176, 194), RGB(232, 239, 245), RGB(214, 225, 235), RGB(157, 176, 194),
     RGB(189, 206, 222), RGB(50, 70, 90), RGB(40, 55, 70), RGB(141, 141, 141), RGB(255, 231, 150),
     RGB(251, 171, 90), RGB(253, 204, 128), RGB(219, 206, 153), RGB(80, 115, 150), RGB(255, 255, 255),
     RGB(216, 228, 238), RGB(250, 250, 250), RGB(134, 134, 134), RGB(255, 255, 255), RGB(157, 176, 194),
     RGB(206, 220, 232), RGB(176, 196, 214), RGB(40, 55, 70), RGB(255, 219, 120), RGB(40, 55, 70),
     RGB(196, 212, 226), RGB(40, 55, 70), RGB(255, 255, 255), RGB(214, 225, 235), RGB(40, 55, 70),
     RGB(196, 212, 226), RGB(255, 255, 255), RGB(118, 118, 118), RGB(76, 76, 76), RGB(86, 167, 74),
     RGB(157, 176, 194), RGB(80, 115, 150)},
    // Office 2007, silver.
    {RGB(208, 212, 221), RGB(70, 70, 90), RGB(208, 212, 221), RGB(76, 83, 92), RGB(243, 244, 246),
     RGB(76, 83, 92), RGB(165, 172, 181), RGB(240, 241, 243), RGB(226, 228, 233), RGB(165, 172, 181),
     RGB(201, 205, 212), RGB(76, 83, 92), RGB(50, 50, 60), RGB(141, 141, 141), RGB(255, 231, 150),
     RGB(251, 171, 90), RGB(253, 204, 128), RGB(219, 206, 153), RGB(110, 115, 125), RGB(255, 255, 255),
     RGB(226, 229, 234), RGB(250, 250, 250), RGB(134, 134, 134), RGB(255, 255, 255), RGB(165, 172, 181),
     RGB(222, 225, 230), RGB(190, 195, 203), RGB(50, 50, 60), RGB(255, 219, 120), RGB(50, 50, 60),
     RGB(208, 212, 221), RGB(50, 50, 60), RGB(255, 255, 255), RGB(226, 228, 233), RGB(50, 50, 60),
     RGB(208, 212, 221), RGB(255, 255, 255), RGB(118, 118, 118), RGB(76, 76, 76), RGB(86, 167, 74),
     RGB(165, 172, 181), RGB(110, 115, 125)},
};

// The contextual colours: the strong one of the tab's caption and the light one of the tab.
struct ContextColors {
    // Drawn as the thin band along the top edge of a coloured caption, tab or category.
    COLORREF strong;
    // Fills the caption and the tab while it is not the active one.
    COLORREF light;
};
// Indexed by the value of AFX_RibbonCategoryColor, so the rows must follow that enumeration. The
// tab and category methods test for AFX_CategoryColor_None first and so never draw the black of
// row 0.
constexpr ContextColors kContextColors[] = {
    {RGB(0, 0, 0), RGB(0, 0, 0)},           // none: the look's own
    {RGB(224, 75, 75), RGB(255, 214, 214)},  // red
    {RGB(240, 150, 40), RGB(255, 228, 188)}, // orange
    {RGB(230, 200, 40), RGB(255, 246, 190)}, // yellow
    {RGB(80, 170, 70), RGB(214, 240, 208)},  // green
    {RGB(70, 130, 220), RGB(208, 226, 255)}, // blue
    {RGB(90, 80, 190), RGB(220, 216, 250)},  // indigo
    {RGB(170, 80, 190), RGB(240, 214, 248)}, // violet
};

// Shared by all Office 2007 managers, so a style can be set before such a manager is made and
// outlives its replacement.
CMFCVisualManagerOffice2007::Style g_style2007 = CMFCVisualManagerOffice2007::Office2007_LunaBlue;
// Raised by SetDefaultManager and SetStyle; the manager that GetInstance makes by itself does not
// raise it.
UINT g_generation = 0;

// Owns the manager in use and is null until one is set or asked for. As a static inside a function
// it is built at the first call, whatever the order in which other globals start up.
std::unique_ptr<CMFCVisualManager>& Current() {
    static std::unique_ptr<CMFCVisualManager> current;
    return current;
}

void Fill(CDC* dc, const CRect& rect, COLORREF color) {
    dc->FillSolidRect(&rect, color);
}

// The frame lies inside rect, along its edges. Callers draw it after their fills, which would
// otherwise paint over it.
void Frame(CDC* dc, const CRect& rect, COLORREF color) {
    CBrush brush(color);
    dc->FrameRect(&rect, &brush);
}

} // namespace

CMFCVisualManager::CMFCVisualManager() = default;

CMFCVisualManager::~CMFCVisualManager() = default;

// Makes a manager of the given class and puts it in place of the current one. A null class, or one
// not derived from CMFCVisualManager, changes nothing. The previous manager is deleted here, so a
// pointer from an earlier GetInstance must not be kept across this call.
void CMFCVisualManager::SetDefaultManager(const CRuntimeClass* managerClass) {
    if (!managerClass || !managerClass->IsDerivedFrom(RUNTIME_CLASS(CMFCVisualManager)))
        return;
    // The new object is owned from the start, so it is deleted if the cast below fails.
    std::unique_ptr<CObject> made(managerClass->CreateObject());
    auto* manager = dynamic_cast<CMFCVisualManager*>(made.get());
    if (!manager)
        return;
    // Ownership passes from made to Current; without the release both would delete the same
    // object.
    made.release();
    Current().reset(manager);
    ++g_generation;
    // Everything this layer paints itself follows the look at once.
    for (WindowState* state : WindowTable::All())
        if (state->wnd && !state->IsControl() && !state->destroying)
            state->wnd->Invalidate(FALSE);
}

// The caller gets a borrowed pointer, never null, that is valid until the next SetDefaultManager.
CMFCVisualManager* CMFCVisualManager::GetInstance() {
    std::unique_ptr<CMFCVisualManager>& current = Current();
    if (!current)
        current = std::make_unique<CMFCVisualManager>();
    return current.get();
}

// A caller that keeps things made from the look's colours can store this number and make them
// again once it differs.
UINT CMFCVisualManager::GetLookGeneration() {
    return g_generation;
}

// Each look overrides this to name its row, and the drawing code of the base class follows. The
// reference points into a constant table and never dangles, but it stays with the old row after a
// change of look, so it is fetched anew for each drawing call.
const AFX_LOOK_COLORS& CMFCVisualManager::GetColors() const {
    return kLooks[Classic];
}

const AFX_LOOK_COLORS& CMFCVisualManagerOfficeXP::GetColors() const {
    return kLooks[OfficeXP];
}

const AFX_LOOK_COLORS& CMFCVisualManagerWindows::GetColors() const {
    return kLooks[Windows];
}

const AFX_LOOK_COLORS& CMFCVisualManagerOffice2003::GetColors() const {
    return kLooks[Office2003];
}

const AFX_LOOK_COLORS& CMFCVisualManagerVS2005::GetColors() const {
    return kLooks[VS2005];
}

// Changes the palette for all Office 2007 managers at once; the second argument is ignored. No
// window is invalidated here: when SetDefaultManager is called afterwards, its repaint shows the
// new style.
BOOL CMFCVisualManagerOffice2007::SetStyle(Style style, LPCTSTR) {
    // The range test relies on Office2007_LunaBlue being the first style and Office2007_Silver the
    // last. A style outside it leaves the old one and the generation count as they were.
    if (style < Office2007_LunaBlue || style > Office2007_Silver)
        return FALSE;
    g_style2007 = style;
    ++g_generation;
    return TRUE;
}

CMFCVisualManagerOffice2007::Style CMFCVisualManagerOffice2007::GetStyle() {
    return g_style2007;
}

// The row depends on the shared style and not on the object, so an existing manager changes its
// colours as soon as SetStyle returns.
const AFX_LOOK_COLORS& CMFCVisualManagerOffice2007::GetColors() const {
    switch (g_style2007) {
    case Office2007_ObsidianBlack:
        return kLooks[Black2007];
    case Office2007_Aqua:
        return kLooks[Aqua2007];
    case Office2007_Silver:
        return kLooks[Silver2007];
    // Luna blue, the style at start, comes here.
    default:
        return kLooks[Blue2007];
    }
}

// Looks up one of the two shades of a contextual colour; the result is the same in every look.
COLORREF CMFCVisualManager::ContextColor(AFX_RibbonCategoryColor color, bool light) {
    // A value outside the table falls back to row 0 instead of reading past the end. With eight
    // rows, 2 gives orange, while 8 and -1 both give row 0.
    const int index = int(color) >= 0 && int(color) < int(std::size(kContextColors)) ? int(color) : 0;
    return light ? kContextColors[index].light : kContextColors[index].strong;
}

// ---- ribbon ----

void CMFCVisualManager::OnDrawRibbonCaption(CDC* dc, CRect rect, const CString& title) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, c.captionRow);
    if (title.IsEmpty())
        return;
    // The font belongs to the global table and is only lent to the context. Font, background mode
    // and text colour are put back below, so the caller finds its context unchanged in these.
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    // Transparent, so the text does not paint boxes of the background colour over the fill.
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(c.captionText);
    // DT_NOPREFIX keeps an & in the title as a plain character, and a title too long for the row
    // ends in an ellipsis.
    dc->DrawText(title, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCVisualManager::OnDrawRibbonContextCaption(CDC* dc, CRect rect, const CString& text,
                                                   AFX_RibbonCategoryColor color) {
    Fill(dc, rect, ContextColor(color, true));
    // The strong band takes the top 3 rows of the light fill, so it has to be drawn second.
    CRect band(rect.left, rect.top, rect.right, rect.top + 3);
    Fill(dc, band, ContextColor(color, false));
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(GetColors().tabText);
    CRect textRect = rect;
    // The text is centred in what the band leaves: for a caption from 0 to 23 that is 3 to 23,
    // with the middle at 13 instead of 11.
    textRect.top += 3;
    dc->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CMFCVisualManager::OnFillRibbonTabRow(CDC* dc, CRect rect) {
    Fill(dc, rect, GetColors().tabRow);
}

// Paints a tab's background and border and returns the colour for its label. A plain tab that is
// neither active nor hot gets no paint at all, so the row must already have been filled by
// OnFillRibbonTabRow.
COLORREF CMFCVisualManager::OnDrawRibbonCategoryTab(CDC* dc, CRect rect, BOOL active, BOOL hot,
                                                    AFX_RibbonCategoryColor color) {
    const AFX_LOOK_COLORS& c = GetColors();
    // A contextual colour takes precedence over hot: such a tab looks the same with the mouse over
    // it. When active it has the fill of other active tabs and keeps only the band.
    if (color != AFX_CategoryColor_None) {
        Fill(dc, rect, active ? c.tabActive : ContextColor(color, true));
        CRect band(rect.left, rect.top, rect.right, rect.top + 2);
        Fill(dc, band, ContextColor(color, false));
    } else if (active) {
        Fill(dc, rect, c.tabActive);
    } else if (hot) {
        Fill(dc, rect, c.hot);
    }
    // The border has a left, a top and a right side but none below, so the active tab runs on into
    // the category under it. It is drawn after the band and covers the band's first row.
    if (active || color != AFX_CategoryColor_None) {
        CPen pen(PS_SOLID, 1, c.tabBorder);
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(rect.left, rect.bottom);
        dc->LineTo(rect.left, rect.top);
        // The right edge of a rectangle is exclusive, so right - 1 is the last column inside it.
        dc->LineTo(rect.right - 1, rect.top);
        dc->LineTo(rect.right - 1, rect.bottom);
        // The pen is a local object and must leave the context before it is destroyed at the end
        // of the block.
        dc->SelectObject(old);
    }
    return active ? c.tabActiveText : c.tabText;
}

// Paints the area under the tabs: the fill, then a 2-row band for a contextual category, then the
// closing line.
void CMFCVisualManager::OnFillRibbonCategory(CDC* dc, CRect rect, AFX_RibbonCategoryColor color) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, c.categoryFill);
    if (color != AFX_CategoryColor_None) {
        CRect band(rect.left, rect.top, rect.right, rect.top + 2);
        Fill(dc, band, ContextColor(color, false));
    }
    // The last row inside the rectangle, as bottom is exclusive: for 0 to 90 it is row 89.
    CRect line(rect.left, rect.bottom - 1, rect.right, rect.bottom);
    Fill(dc, line, c.tabBorder);
}

// The order matters: the caption strip goes over the panel's fill, and the frame goes over both,
// so that the strip cannot cut the border where they meet.
void CMFCVisualManager::OnDrawRibbonPanel(CDC* dc, CRect rect, CRect rectCaption, const CString& name, BOOL hot) {
    const AFX_LOOK_COLORS& c = GetColors();
    // A hot panel borrows the quick access colour, as there is no separate one for it.
    Fill(dc, rect, hot ? c.quickAccessFill : c.panelFill);
    Fill(dc, rectCaption, c.panelCaptionFill);
    Frame(dc, rect, c.panelBorder);
    if (name.IsEmpty())
        return;
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(c.panelCaptionText);
    CRect textRect = rectCaption;
    // Keeps the name 2 units away from the border on the left and the right.
    textRect.DeflateRect(2, 0);
    dc->DrawText(name, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

// Fills the button for its state and returns the colour for its text. With no state set nothing is
// painted, and the panel shows through.
COLORREF CMFCVisualManager::OnFillRibbonButton(CDC* dc, CRect rect, UINT state) {
    const AFX_LOOK_COLORS& c = GetColors();
    // Disabled is tested first, so such a button never reacts to the mouse; it still shows that it
    // is checked.
    if (state & AFX_LOOK_DISABLED) {
        if (state & AFX_LOOK_CHECKED)
            Fill(dc, rect, c.checked);
        return c.disabledText;
    }
    // The strongest state wins when several are set: pressed, then hot or focused, then checked. A
    // checked button under the mouse is therefore filled as hot, and as pressed while it is held
    // down.
    if (state & AFX_LOOK_PRESSED)
        Fill(dc, rect, c.pressed);
    else if (state & (AFX_LOOK_HOT | AFX_LOOK_FOCUSED))
        Fill(dc, rect, c.hot);
    else if (state & AFX_LOOK_CHECKED)
        Fill(dc, rect, c.checked);
    return c.text;
}

// To be called after OnFillRibbonButton, whose fill would cover the frame on the same rectangle.
// The four states share one border colour, and a disabled button has no border even if checked.
void CMFCVisualManager::OnDrawRibbonButtonBorder(CDC* dc, CRect rect, UINT state) {
    if (state & AFX_LOOK_DISABLED)
        return;
    if (state & (AFX_LOOK_HOT | AFX_LOOK_PRESSED | AFX_LOOK_CHECKED | AFX_LOOK_FOCUSED))
        Frame(dc, rect, GetColors().hotBorder);
}

// Pressed wins over hot, as for the other buttons. The corners outside the arcs are not painted,
// so the background must be there already.
void CMFCVisualManager::OnDrawRibbonApplicationButton(CDC* dc, CRect rect, UINT state) {
    const AFX_LOOK_COLORS& c = GetColors();
    COLORREF fill = c.appButton;
    if (state & AFX_LOOK_PRESSED)
        fill = c.pressed;
    else if (state & AFX_LOOK_HOT)
        fill = c.hot;
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, c.tabBorder);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    // The 8 by 8 is the size of the corner ellipse, which makes a radius of 4.
    dc->RoundRect(&rect, CPoint(8, 8));
    // Brush and pen are local, so both leave the context before their destructors delete them.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CMFCVisualManager::OnFillRibbonQuickAccessToolBar(CDC* dc, CRect rect) {
    Fill(dc, rect, GetColors().quickAccessFill);
}

// A disabled field takes the panel's fill and so looks like a part of the panel; hot or focused
// shows in the border alone.
void CMFCVisualManager::OnFillRibbonEdit(CDC* dc, CRect rect, UINT state) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, (state & AFX_LOOK_DISABLED) ? c.panelFill : c.editFill);
    Frame(dc, rect, (state & (AFX_LOOK_HOT | AFX_LOOK_FOCUSED)) ? c.hotBorder : c.editBorder);
}

void CMFCVisualManager::OnDrawRibbonCheckBox(CDC* dc, CRect rect, BOOL checked, UINT state) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, (state & AFX_LOOK_HOT) ? c.hot : c.editFill);
    Frame(dc, rect, c.editBorder);
    if (!checked)
        return;
    // The tick is drawn over the box and alone shows the disabled state, by its grey.
    CPen pen(PS_SOLID, 2, (state & AFX_LOOK_DISABLED) ? c.disabledText : c.text);
    CPen* old = dc->SelectObject(&pen);
    // Three points make the tick. In a box of 13 by 13 at the origin it runs from (3, 6) down to
    // (5, 9) and up to (10, 3).
    dc->MoveTo(rect.left + 3, rect.top + rect.Height() / 2);
    dc->LineTo(rect.left + rect.Width() / 2 - 1, rect.bottom - 4);
    dc->LineTo(rect.right - 3, rect.top + 3);
    dc->SelectObject(old);
}

void CMFCVisualManager::OnDrawRibbonSliderChannel(CDC* dc, CRect rect) {
    Fill(dc, rect, GetColors().sliderChannel);
}

// Hot and pressed look alike here: both use the pressed colour.
void CMFCVisualManager::OnDrawRibbonSliderThumb(CDC* dc, CRect rect, UINT state) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, (state & (AFX_LOOK_HOT | AFX_LOOK_PRESSED)) ? c.pressed : c.sliderThumb);
    Frame(dc, rect, c.panelBorder);
}

// Draws a minus sign, and with plus set a second stroke across it. The background is filled only
// when hot or pressed.
void CMFCVisualManager::OnDrawRibbonSliderZoomButton(CDC* dc, CRect rect, BOOL plus, UINT state) {
    const AFX_LOOK_COLORS& c = GetColors();
    if (state & (AFX_LOOK_HOT | AFX_LOOK_PRESSED))
        Fill(dc, rect, (state & AFX_LOOK_PRESSED) ? c.pressed : c.hot);
    CPen pen(PS_SOLID, 1, (state & AFX_LOOK_DISABLED) ? c.disabledText : c.text);
    CPen* old = dc->SelectObject(&pen);
    const CPoint middle = rect.CenterPoint();
    // A line leaves out its end point, hence -3 and +4: around x = 10 it covers 7 to 13, which is
    // 7 pixels with the centre in the middle.
    dc->MoveTo(middle.x - 3, middle.y);
    dc->LineTo(middle.x + 4, middle.y);
    if (plus) {
        dc->MoveTo(middle.x, middle.y - 3);
        dc->LineTo(middle.x, middle.y + 4);
    }
    dc->SelectObject(old);
}

// The caller works out rectProgress, the part already done, and an empty one leaves the bar blank.
// The frame comes last and stays visible where the progress touches the edge. The last argument is
// not used.
void CMFCVisualManager::OnDrawRibbonProgressBar(CDC* dc, CRect rect, CRect rectProgress, BOOL) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, c.editFill);
    if (!rectProgress.IsRectEmpty())
        Fill(dc, rectProgress, c.progressFill);
    Frame(dc, rect, c.editBorder);
}

// The border lies inside rect, so items painted afterwards have to leave the outermost pixels
// free.
void CMFCVisualManager::OnFillPopupMenuBackground(CDC* dc, CRect rect) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, c.menuFill);
    Frame(dc, rect, c.menuBorder);
}

// Here horizontal is the direction of the line itself. It is 1 unit thick, in the middle of rect,
// and stops 2 units short of both ends: a rectangle of 100 by 5 at the origin gets a line from 2
// to 98 in row 2.
void CMFCVisualManager::OnDrawSeparator(CDC* dc, CRect rect, BOOL horizontal) {
    const COLORREF color = GetColors().panelBorder;
    if (horizontal) {
        const int y = rect.top + rect.Height() / 2;
        Fill(dc, CRect(rect.left + 2, y, rect.right - 2, y + 1), color);
    } else {
        const int x = rect.left + rect.Width() / 2;
        Fill(dc, CRect(x, rect.top + 2, x + 1, rect.bottom - 2), color);
    }
}

// Draws a small filled triangle around the centre of rect, pointing down, or to the right when
// down is not set. Its size is fixed and does not grow with rect.
void CMFCVisualManager::OnDrawMenuArrow(CDC* dc, CRect rect, BOOL down, COLORREF color) {
    const CPoint m = rect.CenterPoint();
    // Pen and brush have the same colour, so outline and inside form one solid shape.
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    POINT points[3];
    if (down) {
        // Around (10, 10) the corners are (7, 9), (13, 9) and (10, 12).
        points[0] = POINT{m.x - 3, m.y - 1};
        points[1] = POINT{m.x + 3, m.y - 1};
        points[2] = POINT{m.x, m.y + 2};
    } else {
        // The same shape turned: around (10, 10) the corners are (9, 7), (9, 13) and (12, 10).
        points[0] = POINT{m.x - 1, m.y - 3};
        points[1] = POINT{m.x - 1, m.y + 3};
        points[2] = POINT{m.x + 2, m.y};
    }
    dc->Polygon(points, 3);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// Key tips use the tooltip colours; a disabled one differs only in its text.
void CMFCVisualManager::OnDrawRibbonKeyTip(CDC* dc, CRect rect, const CString& keys, BOOL disabled) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rect, c.tooltipFill);
    Frame(dc, rect, c.tooltipBorder);
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(disabled ? c.disabledText : c.tooltipText);
    dc->DrawText(keys, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

// ---- status bar ----

void CMFCVisualManager::OnFillRibbonStatusBar(CDC* dc, CRect rectMain, CRect rectExtended) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rectMain, c.statusFill);
    // The extended part is painted second, so it wins where it overlaps the main one; an empty
    // rectangle means the bar has no such part.
    if (!rectExtended.IsRectEmpty())
        Fill(dc, rectExtended, c.statusExtendedFill);
}

// ---- panes ----

void CMFCVisualManager::OnFillBarBackground(CDC* dc, CRect rect) {
    Fill(dc, rect, GetColors().barFill);
}

// Returns the text colour that goes with the fill just painted, so that the caller's title stays
// readable in either state.
COLORREF CMFCVisualManager::OnDrawPaneCaption(CDC* dc, CRect rectCaption, BOOL active) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rectCaption, active ? c.paneCaptionActive : c.paneCaptionInactive);
    return active ? c.paneCaptionActiveText : c.paneCaptionInactiveText;
}

// The text colour is the same for active and inactive tabs; only the fill tells them apart.
COLORREF CMFCVisualManager::OnDrawTab(CDC* dc, CRect rectTab, BOOL active) {
    const AFX_LOOK_COLORS& c = GetColors();
    Fill(dc, rectTab, active ? c.paneTabActive : c.paneTabInactive);
    Frame(dc, rectTab, c.panelBorder);
    return c.paneTabText;
}

// The base class paints the whole tab first, as its fill and frame would cover the raised edge.
COLORREF CMFCVisualManagerWindows::OnDrawTab(CDC* dc, CRect rectTab, BOOL active) {
    const COLORREF text = CMFCVisualManager::OnDrawTab(dc, rectTab, active);
    // The edge replaces the flat frame, light at the top and left, dark at the bottom and right.
    // Its colours come from the system table, not from the look.
    if (m_b3DTabsXPTheme)
        dc->Draw3dRect(&rectTab, GetGlobalData()->clrBtnHilite, GetGlobalData()->clrBtnShadow);
    return text;
}

// The brush belongs to the global table, so the caller must not delete it. It follows the system's
// shadow colour and is the same in every look.
CBrush* CMFCVisualManager::GetRulerFrameBrush() {
    return &GetGlobalData()->brBtnShadow;
}

// ---- tooltips ----

void CMFCVisualManager::GetToolTipInfo(CMFCToolTipInfo& params) {
    const AFX_LOOK_COLORS& c = GetColors();
    params.m_clrFill = c.tooltipFill;
    // Both ends of the gradient are equal, which gives a flat background.
    params.m_clrFillGradient = c.tooltipFill;
    params.m_clrBorder = c.tooltipBorder;
    params.m_clrText = c.tooltipText;
}
