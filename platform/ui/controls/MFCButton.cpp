/*
 * Draws a push button, check box or radio button itself, on top of a Qt button widget that
 * supplies the pressed and hover states. The real button type is remembered in flags and the
 * window style becomes owner-drawn, either in PreCreateWindow or, for an existing window, in
 * PreSubclassWindow. From then on m_bChecked is the check state, changed through OnSetCheck.
 * DrawItem gathers the states and calls the OnDraw methods in turn, from background to focus
 * rectangle. Pictures, tooltip text and autorepeat delay can be set before the window exists;
 * ApplyToWindow applies the latter two once it does.
 */
#include "platform/ui/controls/MFCButton.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/images/internal/PictureDrawing.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/TooltipManager.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/Icons.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QAbstractButton>

#include <algorithm>
#include <vector>

namespace {

// Room between the border and the contents, and between picture and text.
constexpr int kMfcButtonMarginX = 5;
constexpr int kMfcButtonMarginY = 4;
constexpr int kMfcButtonGap = 4;

QImage PictureOfIcon(HICON icon) {
    return icon ? Icons::ToImage(icon).convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Gives a null QImage for a null handle or a bitmap without pixels, and callers test isNull to see
// that there is no picture.
QImage PictureOfBitmap(HBITMAP bitmap) {
    CBitmap* object = bitmap ? CBitmap::FromHandle(bitmap) : nullptr;
    const QImage* pixels = object ? BitmapImage(*object) : nullptr;
    return pixels ? pixels->convertToFormat(QImage::Format_ARGB32) : QImage();
}

QImage PictureOfResource(UINT id) {
    if (id == 0)
        return QImage();
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr);
    auto* bitmap = static_cast<HBITMAP>(LoadImage(module, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    QImage picture = PictureOfBitmap(bitmap);
    // The loaded bitmap belongs to this function and is deleted here once converted; it is not
    // entered in a Set's list of owned handles.
    if (bitmap)
        DeleteObject(bitmap);
    return picture;
}

// A disabled picture made from the normal one: its shapes in light grey.
QImage GreyedPicture(const QImage& picture) {
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Maps brightness 0 to 255 onto 128 to 255: black becomes 128 and white 128 + 127 =
            // 255. Alpha is kept, so transparent parts stay transparent.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

// Moves each channel halfway to white, rounding down: 0 becomes 127, 192 becomes 223 and 255
// stays.
COLORREF Lighter(COLORREF color) {
    return RGB(BYTE((GetRValue(color) + 255) / 2), BYTE((GetGValue(color) + 255) / 2),
               BYTE((GetBValue(color) + 255) / 2));
}

// Null while there is no widget or when it is not a Qt button, so callers check the result.
QAbstractButton* ButtonWidget(const CWnd* wnd) {
    return qobject_cast<QAbstractButton*>(WidgetOfWindow(wnd));
}

} // namespace

// The pictures of one state set (normal, hot, disabled) and the handles the button owns.
struct CMFCButton::Pictures {
    // Drawing uses the three images. The handle lists are there for ownership alone and stay empty
    // unless autoDestroy was given.
    struct Set {
        QImage normal;
        QImage hot;
        QImage disabled;
        std::vector<HICON> icons;
        std::vector<HBITMAP> bitmaps;

        // Releases the owned handles but leaves the images, which the setters overwrite straight
        // afterwards. Clearing the lists keeps a second call from destroying the same handles
        // again.
        void Free() {
            for (HICON icon : icons)
                DestroyIcon(icon);
            for (HBITMAP bitmap : bitmaps)
                DeleteObject(bitmap);
            icons.clear();
            bitmaps.clear();
        }
        void SetIcons(HICON icon, BOOL autoDestroy, HICON hot, HICON disabled) {
            // The old handles go before the new ones are read, so a handle the button already owns
            // must not be passed in again.
            Free();
            normal = PictureOfIcon(icon);
            this->hot = PictureOfIcon(hot);
            this->disabled = PictureOfIcon(disabled);
            if (autoDestroy)
                for (HICON h : {icon, hot, disabled})
                    if (h)
                        icons.push_back(h);
        }
        void SetBitmaps(HBITMAP bitmap, BOOL autoDestroy, HBITMAP hot, HBITMAP disabled) {
            Free();
            normal = PictureOfBitmap(bitmap);
            this->hot = PictureOfBitmap(hot);
            this->disabled = PictureOfBitmap(disabled);
            if (autoDestroy)
                for (HBITMAP h : {bitmap, hot, disabled})
                    if (h)
                        bitmaps.push_back(h);
        }
        void SetResources(UINT id, UINT hotId, UINT disabledId) {
            Free();
            normal = PictureOfResource(id);
            hot = PictureOfResource(hotId);
            disabled = PictureOfResource(disabledId);
        }
    };
    Set plain;
    Set checked;

    ~Pictures() {
        plain.Free();
        checked.Free();
    }
};

IMPLEMENT_DYNCREATE(CMFCButton, CButton)

BEGIN_MESSAGE_MAP(CMFCButton, CButton)
    ON_MESSAGE(BM_SETCHECK, &CMFCButton::OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, &CMFCButton::OnGetCheck)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CMFCButton::OnClicked)
    ON_WM_CREATE()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CMFCButton::CMFCButton() : m_pictures(std::make_unique<Pictures>()) {}

CMFCButton::~CMFCButton() {
    CTooltipManager::DeleteToolTip(m_pToolTip);
}

// Has to see the style before BS_OWNERDRAW replaces the type bits, since the kind of button cannot
// be read from the window style afterwards. Three-state types are taken as check boxes with two
// states.
void CMFCButton::TakeType(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW)
        return; // already ours: keep what was taken before
    m_bCheckButton = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    m_bRadioButton = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    m_bAutoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

BOOL CMFCButton::PreCreateWindow(CREATESTRUCT& cs) {
    TakeType(DWORD(cs.style));
    // Swaps the type bits and keeps the rest: a child window with BS_AUTOCHECKBOX, 0x40000003,
    // becomes 0x4000000B.
    cs.style = LONG((DWORD(cs.style) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    return CButton::PreCreateWindow(cs);
}

// Serves a button whose window was made elsewhere, such as from a dialog template. One that went
// through PreCreateWindow is already owner-drawn and skips the conversion.
void CMFCButton::PreSubclassWindow() {
    const DWORD style = GetStyle();
    if ((style & BS_TYPEMASK) != BS_OWNERDRAW) {
        TakeType(style);
        // The widget's own check state becomes the button's.
        if (QAbstractButton* button = ButtonWidget(this)) {
            m_bChecked = m_bChecked || (button->isCheckable() && button->isChecked());
            // Unchecking comes first because Qt's setChecked has no effect on a button that is not
            // checkable. Afterwards the widget keeps no check state that could compete with
            // m_bChecked.
            button->setChecked(false);
            button->setCheckable(false);
        }
        // Button styles lie in the low 16 bits, hence the 0xFFFF; the window styles above them are
        // not passed on.
        SetButtonStyle((style & 0xFFFF & ~BS_TYPEMASK) | BS_OWNERDRAW, FALSE);
    }
    ApplyToWindow();
    CButton::PreSubclassWindow();
}

int CMFCButton::OnCreate(LPCREATESTRUCT cs) {
    if (CButton::OnCreate(cs) == -1)
        return -1;
    ApplyToWindow();
    return 0;
}

// Reached from both PreSubclassWindow and OnCreate, so it may run twice for one window. The
// m_pToolTip test keeps an existing tooltip from being set up again.
void CMFCButton::ApplyToWindow() {
    if (QAbstractButton* button = ButtonWidget(this))
        button->setAttribute(Qt::WA_Hover); // repainted as the mouse comes and goes
    ApplyAutoRepeat();
    if (!m_pToolTip && !m_strPendingTip.IsEmpty())
        SetTooltip(m_strPendingTip);
}

// With autoDestroy the button takes over all three handles and destroys them when the pictures are
// replaced or the button goes. The last, unnamed argument has no effect.
void CMFCButton::SetImage(HICON icon, BOOL autoDestroy, HICON hot, HICON disabled, BOOL) {
    m_pictures->plain.SetIcons(icon, autoDestroy, hot, disabled);
    if (m_hWnd)
        Invalidate();
}
void CMFCButton::SetImage(HBITMAP bitmap, BOOL autoDestroy, HBITMAP hot, BOOL, HBITMAP disabled) {
    m_pictures->plain.SetBitmaps(bitmap, autoDestroy, hot, disabled);
    if (m_hWnd)
        Invalidate();
}
void CMFCButton::SetImage(UINT bitmapId, UINT hotBitmapId, UINT disabledBitmapId) {
    m_pictures->plain.SetResources(bitmapId, hotBitmapId, disabledBitmapId);
    if (m_hWnd)
        Invalidate();
}
void CMFCButton::SetCheckedImage(HICON icon, BOOL autoDestroy, HICON hot, HICON disabled, BOOL) {
    m_pictures->checked.SetIcons(icon, autoDestroy, hot, disabled);
    if (m_hWnd)
        Invalidate();
}
void CMFCButton::SetCheckedImage(HBITMAP bitmap, BOOL autoDestroy, HBITMAP hot, BOOL, HBITMAP disabled) {
    m_pictures->checked.SetBitmaps(bitmap, autoDestroy, hot, disabled);
    if (m_hWnd)
        Invalidate();
}
void CMFCButton::SetCheckedImage(UINT bitmapId, UINT hotBitmapId, UINT disabledBitmapId) {
    m_pictures->checked.SetResources(bitmapId, hotBitmapId, disabledBitmapId);
    if (m_hWnd)
        Invalidate();
}

// CLR_DEFAULT returns the button to the system's face colour, which OnFillBackground looks up at
// each painting.
void CMFCButton::SetFaceColor(COLORREF color, BOOL redraw) {
    m_clrFace = color;
    if (redraw && m_hWnd)
        Invalidate();
}

void CMFCButton::SetMouseCursorHand() {
    m_hCursor = LoadCursor(nullptr, IDC_HAND);
}

// A null text counts as empty, and an empty one removes the tip. Before the window exists the text
// is only stored, the last call winning, and ApplyToWindow passes it on later.
void CMFCButton::SetTooltip(LPCTSTR text) {
    const CString tip = text ? text : "";
    if (!m_hWnd) {
        m_strPendingTip = tip; // given before the button has its window
        return;
    }
    if (tip.IsEmpty()) {
        if (m_pToolTip && m_pToolTip->m_hWnd)
            m_pToolTip->DelTool(this);
        return;
    }
    if (!m_pToolTip && !CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_BUTTON))
        return;
    // The count is zero for a new tooltip and again after an empty text removed the tool; in both
    // cases the button must be added before its text can be updated.
    if (m_pToolTip->GetToolCount() == 0) {
        m_pToolTip->AddTool(this, tip);
    } else {
        m_pToolTip->UpdateTipText(tip, this);
    }
    m_pToolTip->Activate(TRUE);
}

CToolTipCtrl& CMFCButton::GetToolTipCtrl() {
    if (!m_pToolTip && m_hWnd)
        CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_BUTTON);
    if (m_pToolTip)
        return *m_pToolTip;
    if (!m_noToolTip)
        m_noToolTip = std::make_unique<CToolTipCtrl>();
    return *m_noToolTip;
}

void CMFCButton::SetAutorepeatMode(int delay) {
    // Zero or a negative delay turns repeating off. The value is stored because there may be no
    // widget yet, and ApplyToWindow applies it later.
    m_nAutoRepeatTimeDelay = delay > 0 ? delay : 0;
    ApplyAutoRepeat();
}

void CMFCButton::ApplyAutoRepeat() {
    QAbstractButton* button = ButtonWidget(this);
    if (!button)
        return;
    // The widget clicks again while held, every delay, the first time after one delay.
    button->setAutoRepeat(m_nAutoRepeatTimeDelay > 0);
    if (m_nAutoRepeatTimeDelay > 0) {
        button->setAutoRepeatDelay(m_nAutoRepeatTimeDelay);
        button->setAutoRepeatInterval(m_nAutoRepeatTimeDelay);
    }
}

BOOL CMFCButton::IsPressed() const {
    QAbstractButton* button = ButtonWidget(this);
    return button && button->isDown();
}

BOOL CMFCButton::IsHighlighted() const {
    QWidget* widget = WidgetOfWindow(this);
    return widget && widget->isEnabled() && widget->underMouse();
}

LRESULT CMFCButton::OnSetCheck(WPARAM check, LPARAM) {
    // Any value but BST_UNCHECKED counts as checked, so BST_INDETERMINATE reads back as
    // BST_CHECKED.
    const BOOL checked = check != BST_UNCHECKED;
    if (checked == m_bChecked)
        return 0;
    // The new state is stored before the group is cleared. Siblings are then sent BST_UNCHECKED,
    // which does not start a group walk of its own, so the calls do not go round in circles.
    m_bChecked = checked;
    if (m_bChecked && m_bRadioButton)
        UncheckRadioButtonsInGroup();
    Invalidate();
    return 0;
}

LRESULT CMFCButton::OnGetCheck(WPARAM, LPARAM) {
    return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CMFCButton::OnClicked() {
    // The state changes before the parent hears of the click, so that it reads the new one.
    if (m_bAutoCheck) {
        // A click can check a radio button but not clear it; that happens when another one in its
        // group is checked. A check box toggles.
        if (m_bRadioButton)
            SetCheck(BST_CHECKED);
        else
            SetCheck(m_bChecked ? BST_UNCHECKED : BST_CHECKED);
    }
    // FALSE lets the reflected notification go on to the parent.
    return FALSE;
}

void CMFCButton::UncheckRadioButtonsInGroup() {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The group runs from the nearest sibling at or before this one with WS_GROUP to the next.
    CWnd* first = this;
    while (!(first->GetStyle() & WS_GROUP)) {
        CWnd* previous = first->GetWindow(GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a call on C walks back to A, then visits
    // A, B and C and stops at D. The start itself carries WS_GROUP, hence the test against first.
    for (CWnd* w = first; w; w = w->GetWindow(GW_HWNDNEXT)) {
        if (w != first && (w->GetStyle() & WS_GROUP))
            break;
        // Siblings without a permanent CMFCButton object are passed over, so plain controls inside
        // the group are left as they are.
        auto* other = dynamic_cast<CMFCButton*>(CWnd::FromHandlePermanent(w->m_hWnd));
        if (other && other != this && other->m_bRadioButton && other->m_bChecked)
            other->SetCheck(BST_UNCHECKED);
    }
}

BOOL CMFCButton::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        // TRUE ends the handling of WM_SETCURSOR; otherwise the default would put its own cursor
        // back.
        return TRUE;
    }
    return CButton::OnSetCursor(window, hitTest, message);
}

void CMFCButton::OnDestroy() {
    CTooltipManager::DeleteToolTip(m_pToolTip);
    CButton::OnDestroy();
}

UINT CMFCButton::OnGetDlgCode() {
    // The dialog's keys treat the button as the kind its template gave it, not as owner-drawn.
    if (m_bRadioButton)
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (m_bCheckButton)
        return DLGC_BUTTON;
    return CButton::OnGetDlgCode();
}

// Picks the set first and the state's picture within it second. The checked set counts only if it
// has a normal picture, and a missing hot or disabled one falls back to the normal of the same
// set: a checked, hot button with just a checked normal picture shows that, not the plain hot one.
const QImage* CMFCButton::PictureFor(UINT state) const {
    const Pictures::Set& set =
        (state & ODS_CHECKED) && !m_pictures->checked.normal.isNull() ? m_pictures->checked : m_pictures->plain;
    if (set.normal.isNull())
        return nullptr;
    if ((state & ODS_DISABLED) && !set.disabled.isNull())
        return &set.disabled;
    if ((state & ODS_HOTLIGHT) && !(state & ODS_DISABLED) && !set.hot.isNull())
        return &set.hot;
    return &set.normal;
}

// The plain picture sets the size even while the button is checked; the checked one is used if
// there is no plain one.
CSize CMFCButton::GetImageSize() const {
    const QImage& picture = m_pictures->plain.normal.isNull() ? m_pictures->checked.normal : m_pictures->plain.normal;
    return picture.isNull() ? CSize(0, 0) : CSize(picture.width(), picture.height());
}

void CMFCButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    const CRect client(item->rcItem);
    // Pressed and checked are the button's own; the widget's idea of either does not count.
    UINT state = item->itemState & ~(ODS_SELECTED | ODS_CHECKED);
    if (IsPressed())
        state |= ODS_SELECTED;
    if (m_bChecked)
        state |= ODS_CHECKED;
    if (IsHighlighted())
        state |= ODS_HOTLIGHT;
    // OnDraw and OnDrawText leave a font, text colour and background mode in the DC; the restore
    // at the end undoes them.
    const int saved = dc->SaveDC();
    if (m_bTransparent)
        OnDrawParentBackground(dc, client);
    else
        OnFillBackground(dc, client);
    // OnDrawBorder shrinks this copy by the border's width, and OnDraw gets what is left. The
    // background and the focus rectangle work from the full client area.
    CRect inside = client;
    OnDrawBorder(dc, inside, state);
    OnDraw(dc, inside, state);
    if ((state & ODS_FOCUS) && m_bDrawFocus)
        OnDrawFocusRect(dc, client);
    dc->RestoreDC(saved);
}

void CMFCButton::OnDrawParentBackground(CDC* dc, CRect rect) {
    CWnd* parent = GetParent();
    WindowState* parentState = StateOf(parent);
    if (!parentState || !parentState->widget) {
        dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
        return;
    }
    // What the parent painted where the button lies.
    CRect onParent = rect;
    // Turns the button's coordinates into the parent's: for a button at (20, 30), its corner (0,
    // 0) becomes (20, 30), where the copy from the parent's image starts.
    MapWindowPoints(parent, &onParent);
    const QImage under = parentState->Backing().copy(onParent.left, onParent.top, rect.Width(), rect.Height());
    CBitmap picture;
    picture.Attach(CreateBitmapFromImage(under.convertToFormat(QImage::Format_RGB32)));
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&picture);
    dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // The picture has to leave the memory DC before both are destroyed, because a bitmap still
    // selected into a DC cannot be deleted.
    memory.SelectObject(old);
}

void CMFCButton::OnFillBackground(CDC* dc, const CRect& client) {
    COLORREF face = m_clrFace == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : m_clrFace;
    if (m_bChecked && !IsPressed())
        face = Lighter(face); // a checked button stands out from its neighbours
    dc->FillSolidRect(&client, face);
}

// Draws the frame and takes its width off client, which the caller uses to place the contents.
// Checked looks the same as pressed here.
void CMFCButton::OnDrawBorder(CDC* dc, CRect& client, UINT state) {
    const bool down = (state & (ODS_SELECTED | ODS_CHECKED)) != 0;
    const bool hot = (state & ODS_HOTLIGHT) != 0;
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
    switch (m_nFlatStyle) {
    case BUTTONSTYLE_3D:
        dc->DrawEdge(&client, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        client.DeflateRect(2, 2);
        break;
    case BUTTONSTYLE_FLAT:
        if (down)
            dc->Draw3dRect(&client, shadow, light);
        else if (hot)
            dc->Draw3dRect(&client, light, shadow);
        // The pixel is taken off even when no frame is drawn, so that the contents stay in place
        // as the mouse comes and goes.
        client.DeflateRect(1, 1);
        break;
    case BUTTONSTYLE_SEMIFLAT:
        dc->Draw3dRect(&client, down ? shadow : light, down ? light : shadow);
        client.DeflateRect(1, 1);
        break;
    default:
        break;
    }
}

void CMFCButton::OnDraw(CDC* dc, const CRect& rect, UINT state) {
    CString text;
    GetWindowText(text);
    CRect area = rect;
    area.DeflateRect(kMfcButtonMarginX, kMfcButtonMarginY);
    // The contents move by a pixel while the button is held down, except on a checked button,
    // whose contents stay put.
    if ((state & ODS_SELECTED) && !(state & ODS_CHECKED))
        area.OffsetRect(1, 1);

    const QImage* picture = PictureFor(state);
    // Declared outside the condition because picture may point to it until the drawing below.
    QImage greyed;
    // Comparing addresses tells whether PictureFor fell back to the plain normal picture; a
    // disabled picture supplied by the caller is drawn without greying.
    if (picture && (state & ODS_DISABLED) && m_bGrayDisabled && picture == &m_pictures->plain.normal) {
        greyed = GreyedPicture(*picture);
        picture = &greyed;
    }
    const CSize pictureSize = picture ? CSize(picture->width(), picture->height()) : CSize(0, 0);

    if (CFont* font = GetFont())
        dc->SelectObject(font);
    CSize textSize(0, 0);
    if (!text.IsEmpty()) {
        CRect measure(0, 0, area.Width(), area.Height());
        dc->DrawText(text, &measure, DT_CALCRECT | DT_SINGLELINE);
        textSize = CSize(measure.Width(), measure.Height());
    }
    const int gap = picture && !text.IsEmpty() ? kMfcButtonGap : 0;
    // Picture and text as one block, placed by the alignment.
    const CSize block = m_bTopImage ? CSize(std::max(pictureSize.cx, textSize.cx), pictureSize.cy + gap + textSize.cy)
                                    : CSize(pictureSize.cx + gap + textSize.cx, std::max(pictureSize.cy, textSize.cy));
    // A 16 by 16 picture beside a text of 40 by 13 makes a block of 60 by 16 with the gap of 4. In
    // an area 100 wide, centring puts it 20 from the left.
    int left = area.left + (area.Width() - block.cx) / 2;
    if (m_nAlignStyle == ALIGN_LEFT)
        left = area.left;
    else if (m_nAlignStyle == ALIGN_RIGHT)
        left = area.right - block.cx;
    const int top = area.top + (area.Height() - block.cy) / 2;

    CRect pictureRect, textRect;
    if (m_bTopImage) {
        pictureRect = CRect(CPoint(left + (block.cx - pictureSize.cx) / 2, top), pictureSize);
        textRect = CRect(left, top + pictureSize.cy + gap, left + block.cx, top + block.cy);
    } else if (m_bRightImage) {
        // The text gets the area's full height, and DT_VCENTER centres it there; the picture has
        // to be centred by hand.
        textRect = CRect(left, area.top, left + textSize.cx, area.bottom);
        pictureRect = CRect(CPoint(left + textSize.cx + gap, area.top + (area.Height() - pictureSize.cy) / 2), pictureSize);
    } else {
        pictureRect = CRect(CPoint(left, area.top + (area.Height() - pictureSize.cy) / 2), pictureSize);
        textRect = CRect(left + pictureSize.cx + gap, area.top, left + block.cx, area.bottom);
    }
    if (picture)
        PictureDrawing::Blend(dc, *picture, pictureRect, picture->rect());
    if (!text.IsEmpty()) {
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        format |= m_bTopImage ? DT_CENTER : 0;
        OnDrawText(dc, textRect, text, format, state);
    }
}

// Disabled grey goes before the hover colour, and that before the regular one. With CLR_DEFAULT
// for both, the system's button text colour remains.
void CMFCButton::OnDrawText(CDC* dc, const CRect& rect, const CString& text, UINT format, UINT state) {
    COLORREF color = GetSysColor(COLOR_BTNTEXT);
    if (state & ODS_DISABLED)
        color = GetSysColor(COLOR_GRAYTEXT);
    else if ((state & ODS_HOTLIGHT) && m_clrHover != CLR_DEFAULT)
        color = m_clrHover;
    else if (m_clrRegular != CLR_DEFAULT)
        color = m_clrRegular;
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    CRect box = rect;
    dc->DrawText(text, &box, format);
}

void CMFCButton::OnDrawFocusRect(CDC* dc, const CRect& client) {
    CRect focus = client;
    focus.DeflateRect(3, 3);
    dc->DrawFocusRect(&focus);
}

CSize CMFCButton::SizeToContent(BOOL calcOnly) {
    const CSize picture = GetImageSize();
    CString text;
    GetWindowText(text);
    CSize textSize(0, 0);
    // Measuring needs the window's DC and font; without a window the text adds no width or height
    // of its own.
    if (m_hWnd && !text.IsEmpty()) {
        CClientDC dc(this);
        if (CFont* font = GetFont())
            dc.SelectObject(font);
        CRect measure(0, 0, 0, 0);
        dc.DrawText(text, &measure, DT_CALCRECT | DT_SINGLELINE);
        textSize = CSize(measure.Width(), measure.Height());
    }
    const int gap = picture.cx > 0 && !text.IsEmpty() ? kMfcButtonGap : 0;
    // These widths match what OnDrawBorder takes off for each style, so the two must change
    // together.
    const int border = m_nFlatStyle == BUTTONSTYLE_3D ? 2 : m_nFlatStyle == BUTTONSTYLE_NOBORDERS ? 0 : 1;
    CSize size = m_bTopImage ? CSize(std::max(picture.cx, textSize.cx), picture.cy + gap + textSize.cy)
                             : CSize(picture.cx + gap + textSize.cx, std::max(picture.cy, textSize.cy));
    // Room for the border, the margins and the one pixel a pressed button's contents move.
    size.cx += 2 * (border + kMfcButtonMarginX) + 1;
    // With a 3D border, the 60 by 16 block from a 16 by 16 picture and a 40 by 13 text gives 60 +
    // 2 * 7 + 1 = 75 by 16 + 2 * 6 + 1 = 29.
    size.cy += 2 * (border + kMfcButtonMarginY) + 1;
    if (!calcOnly && m_hWnd)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}
