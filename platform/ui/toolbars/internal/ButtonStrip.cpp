/*
 * Keeps a bar's buttons in display order and derives their places from that list on each call, so
 * painting, hit testing and tip placement agree without a stored layout. SetButtons fills the
 * list, Update rewrites the state bits from the command handlers, and Paint reads them. A change
 * of the button under the mouse goes through SetHot, which keeps the prompt, the tip and the leave
 * timer in step with it. A click is a MouseDown and a MouseUp that hit the same enabled button.
 */
#include "platform/ui/toolbars/internal/ButtonStrip.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/resources/ResourceModules.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/toolbars/internal/ToolTips.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <cstring>

namespace {

// The room a separator takes along the bar, whichever way the bar runs. Size and ItemRect have to
// use the same value, or the bar's length would not match its buttons.
constexpr int kSeparatorWidth = 8;
// The colour of a classic toolbar bitmap's background, drawn as nothing.
constexpr COLORREF kToolbarMask = RGB(192, 192, 192);

// What an update handler says about one button.
class ButtonCmdUI : public CCmdUI {
public:
    explicit ButtonCmdUI(ButtonStrip::Button& button) : m_button(button) {}
    void Enable(BOOL on) override {
        // Records that a handler has decided the enabled state, whichever way it decided.
        m_bEnableChanged = TRUE;
        m_button.style = on ? (m_button.style & ~TBBS_DISABLED) : (m_button.style | TBBS_DISABLED);
    }
    void SetCheck(int check) override {
        // Both bits are cleared first, so checked and indeterminate exclude each other. A value
        // other than 1 or 2 leaves the button unchecked.
        m_button.style &= ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1)
            m_button.style |= TBBS_CHECKED;
        else if (check == 2)
            m_button.style |= TBBS_INDETERMINATE;
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR) override {}

private:
    // Refers to the element in the strip's vector, so an update writes straight into the button.
    // The object must not outlive that element.
    ButtonStrip::Button& m_button;
};

} // namespace

bool ButtonStrip::LoadImages(UINT bitmapId) {
    // The old list goes first, so a failed load does not leave the former pictures behind.
    images.DeleteImageList();
    return images.Create(bitmapId, int(imageSize.cx), 0, kToolbarMask) != FALSE;
}

void ButtonStrip::SetButtons(const UINT* ids, int count) {
    buttons.clear();
    // Counts pictures, not buttons, since a separator has none in the bitmap: the ids 100, 0, 101
    // get the images 0, -1 and 1.
    int image = 0;
    for (int i = 0; ids && i < count; ++i) {
        Button b;
        b.id = ids[i];
        if (b.id == 0) {
            b.style = TBBS_SEPARATOR;
        } else {
            b.image = image++;
        }
        buttons.push_back(b);
    }
}

bool ButtonStrip::Load(UINT toolbarId) {
    const Res::ToolBar* bar = ResourceModules::ToolBar(toolbarId, AfxGetResourceHandle());
    if (!bar)
        return false;
    // Has to be set before LoadImages, which cuts the bitmap into pieces imageSize.cx wide.
    imageSize = CSize(bar->cx, bar->cy);
    // Buttons only grow here. A 16 by 15 image needs 23 by 22, which is the default size already;
    // a 24 by 24 image raises it to 31 by 31.
    buttonSize.cx = std::max(buttonSize.cx, imageSize.cx + 7);
    buttonSize.cy = std::max(buttonSize.cy, imageSize.cy + 7);
    SetButtons(bar->items.data(), int(bar->items.size()));
    return LoadImages(toolbarId);
}

// Three buttons and a separator at the default size, without borders, measure 3 * 23 + 8 = 77 by
// 22 in a horizontal bar and 23 by 3 * 22 + 8 = 74 in a vertical one. Hidden buttons take no room.
CSize ButtonStrip::Size(bool horizontal) const {
    LONG along = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].style & TBBS_HIDDEN)
            continue;
        along += (buttons[i].style & TBBS_SEPARATOR) ? kSeparatorWidth : (horizontal ? buttonSize.cx : buttonSize.cy);
    }
    const LONG across = horizontal ? buttonSize.cy : buttonSize.cx;
    return horizontal ? CSize(along + borders.left + borders.right, across + borders.top + borders.bottom)
                      : CSize(across + borders.left + borders.right, along + borders.top + borders.bottom);
}

CRect ButtonStrip::ItemRect(int index, bool horizontal) const {
    // An empty rectangle means that the button has no place: Paint skips it and HitTest cannot hit
    // it.
    if (index < 0 || index >= int(buttons.size()) || (buttons[size_t(index)].style & TBBS_HIDDEN))
        return CRect();
    LONG at = horizontal ? borders.left : borders.top;
    // Adds up the visible items before this one. After one default button and a separator, a
    // horizontal bar without borders places the next button at 23 + 8 = 31.
    for (int i = 0; i < index; ++i) {
        const UINT style = buttons[size_t(i)].style;
        if (style & TBBS_HIDDEN)
            continue;
        at += (style & TBBS_SEPARATOR) ? kSeparatorWidth : (horizontal ? buttonSize.cx : buttonSize.cy);
    }
    const bool separator = (buttons[size_t(index)].style & TBBS_SEPARATOR) != 0;
    if (horizontal)
        return CRect(at, borders.top, at + (separator ? kSeparatorWidth : buttonSize.cx), borders.top + buttonSize.cy);
    return CRect(borders.left, at, borders.left + buttonSize.cx, at + (separator ? kSeparatorWidth : buttonSize.cy));
}

int ButtonStrip::HitTest(CPoint point, bool horizontal) const {
    // PtInRect leaves out the right and bottom edges, so neighbours do not overlap: with 23 wide
    // buttons and no borders, x = 23 belongs to the second one.
    for (int i = 0; i < int(buttons.size()); ++i)
        if (!(buttons[size_t(i)].style & TBBS_SEPARATOR) && ItemRect(i, horizontal).PtInRect(point))
            return i;
    return -1;
}

int ButtonStrip::CommandToIndex(UINT id) const {
    // The first match wins when a command has several buttons.
    for (int i = 0; i < int(buttons.size()); ++i)
        if (buttons[size_t(i)].id == id && !(buttons[size_t(i)].style & TBBS_SEPARATOR))
            return i;
    return -1;
}

bool ButtonStrip::Enabled(int index) const {
    // Accepts the -1 of HitTest, so callers can pass its result on unchecked.
    return index >= 0 && index < int(buttons.size()) && !(buttons[size_t(index)].style & (TBBS_DISABLED | TBBS_SEPARATOR));
}

void ButtonStrip::Paint(CDC* dc, const CRect& client, bool horizontal, int hot, int pressed) const {
    const PaneColours colours = PaneLook::Colours();
    CBrush face(colours.face);
    dc->FillRect(&client, &face);
    CPen line(PS_SOLID, 1, colours.border);
    CPen* old = dc->SelectObject(&line);
    for (int i = 0; i < int(buttons.size()); ++i) {
        const Button& b = buttons[size_t(i)];
        const CRect r = ItemRect(i, horizontal);
        if (r.IsRectEmpty())
            continue;
        if (b.style & TBBS_SEPARATOR) {
            if (horizontal) {
                dc->MoveTo(r.CenterPoint().x, r.top + 3);
                dc->LineTo(r.CenterPoint().x, r.bottom - 3);
            } else {
                dc->MoveTo(r.left + 3, r.CenterPoint().y);
                dc->LineTo(r.right - 3, r.CenterPoint().y);
            }
            continue;
        }
        const bool enabled = !(b.style & TBBS_DISABLED);
        // A checked button looks down even when it is disabled. A pressed one does so only while
        // the mouse is on it, which shows that a release elsewhere sends nothing.
        const bool down = (b.style & TBBS_CHECKED) || (enabled && i == pressed && i == hot);
        if (down || (enabled && i == hot)) {
            CBrush back(down ? colours.tabActive : colours.tabInactive);
            CRect frame = r;
            frame.DeflateRect(1, 1);
            dc->FillRect(&frame, &back);
            // The right and bottom edges lie one past the filled area, hence the - 1. The last
            // line returns to the start and closes the outline.
            dc->MoveTo(frame.left, frame.top);
            dc->LineTo(frame.right - 1, frame.top);
            dc->LineTo(frame.right - 1, frame.bottom - 1);
            dc->LineTo(frame.left, frame.bottom - 1);
            dc->LineTo(frame.left, frame.top);
        }
        // Centres the picture: 16 by 15 in a 23 by 22 button starts 3 pixels from the left and the
        // top, or 4 when the button is down.
        const CPoint at(r.left + (r.Width() - imageSize.cx) / 2 + (down ? 1 : 0),
                        r.top + (r.Height() - imageSize.cy) / 2 + (down ? 1 : 0));
        // Once pictures is set, images is not consulted: an index outside pictures draws nothing.
        if (pictures) {
            if (b.image >= 0 && b.image < pictures->GetCount())
                pictures->Draw(dc, int(at.x), int(at.y), b.image, FALSE, !enabled);
        } else if (b.image >= 0 && b.image < images.GetImageCount()) {
            const_cast<CImageList&>(images).Draw(dc, b.image, at, enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
        }
    }
    // The former pen goes back in before the local one is destroyed, as a pen must not be deleted
    // while a device context holds it.
    dc->SelectObject(old);
}

bool ButtonStrip::Update(CCmdTarget* target, BOOL disableIfNoHandler) {
    bool changed = false;
    const UINT count = UINT(buttons.size());
    for (UINT i = 0; i < count && i < buttons.size(); ++i) {
        Button& b = buttons[i];
        // A separator has no command to ask about. Hidden buttons are still updated, so their
        // state is current when they appear.
        if (b.style & TBBS_SEPARATOR)
            continue;
        // Comparing the style is enough, because ButtonCmdUI changes nothing else in the button.
        const UINT before = b.style;
        ButtonCmdUI ui(b);
        ui.m_nID = b.id;
        ui.m_nIndex = i;
        ui.m_nIndexMax = count;
        ui.DoUpdate(target, disableIfNoHandler);
        changed = changed || b.style != before;
    }
    return changed;
}

void ButtonStrip::SetHot(CWnd* bar, int index, DWORD barStyle, bool horizontal) {
    // Moves within one button end here; otherwise each of them would restart the tip's delay and
    // the timer.
    if (index == hot)
        return;
    hot = index;
    bar->Invalidate();
    const UINT id = index >= 0 ? buttons[size_t(index)].id : 0;
    // The prompt of the button under the mouse, while it is there.
    if (barStyle & CBRS_FLYBY)
        if (CFrameWnd* frame = bar->GetTopLevelFrame())
            frame->SetMessageText(index >= 0 ? id : AFX_IDS_IDLEMESSAGE);
    // Without a hot button the id is 0, for which TipOf returns an empty text, and Show then takes
    // the tip away.
    if (barStyle & CBRS_TOOLTIPS)
        tip.Show(bar, tipKind, ToolBarTips::TipOf(id), ItemRect(index, horizontal));
    // The timer runs only while a button is hot. LeaveCheck uses it to notice a mouse that has
    // gone even if no further mouse message arrives.
    if (index >= 0)
        bar->SetTimer(ToolBarTips::kLeaveTimer, ToolBarTips::kLeaveCheck, nullptr);
    else
        bar->KillTimer(ToolBarTips::kLeaveTimer);
}

void ButtonStrip::MouseDown(CWnd* bar, CPoint point, DWORD barStyle, bool horizontal) {
    const int index = HitTest(point, horizontal);
    if (!Enabled(index))
        return;
    pressed = index;
    SetHot(bar, index, barStyle, horizontal);
    // With the capture the release reaches the bar even outside its window, so MouseUp can clear
    // the pressed button.
    bar->SetCapture();
    // SetHot returns early when the button was hot already, so the pressed look needs its own
    // repaint.
    bar->Invalidate();
}

void ButtonStrip::MouseUp(CWnd* bar, CPoint point, bool horizontal, CWnd* receiver) {
    // The index is copied and cleared before the capture is released and the command sent, so code
    // run by either finds no button pressed.
    const int was = pressed;
    pressed = -1;
    if (CWnd::GetCapture() == bar)
        ::ReleaseCapture();
    bar->Invalidate();
    // The enabled state is checked again because an update may have disabled the button while it
    // was held.
    if (was < 0 || HitTest(point, horizontal) != was || !Enabled(was))
        return;
    // The zero high word and zero lParam make this look like a menu command. It comes last because
    // the handler runs before SendMessage returns and may change the buttons.
    if (receiver)
        receiver->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(buttons[size_t(was)].id), 0), 0);
}

bool ButtonStrip::AnswerTip(CWnd* owner, LPARAM notification) {
    if (tip.Asks(notification) && owner && !owner->IsKindOf(RUNTIME_CLASS(CFrameWnd)) && hot >= 0 &&
        size_t(hot) < buttons.size()) {
        // The owner gets a separate request, so that idFrom can carry the hot button's command;
        // the tooltip's single tool has the same id for the whole bar.
        NMTTDISPINFO ask{};
        ask.hdr.hwndFrom = reinterpret_cast<NMHDR*>(notification)->hwndFrom;
        ask.hdr.idFrom = buttons[size_t(hot)].id;
        ask.hdr.code = TTN_NEEDTEXT;
        LRESULT answer = 0;
        // The owner may answer with a string resource id, a string pointer or the szText array.
        // The array may be full without a terminating zero, so its length is bounded by its size.
        if (owner->OnNotify(ask.hdr.idFrom, reinterpret_cast<LPARAM>(&ask), &answer))
            tip.SetText(ask.lpszText && IS_INTRESOURCE(ask.lpszText)
                            ? AfxLoadString(UINT(reinterpret_cast<UINT_PTR>(ask.lpszText)))
                        : ask.lpszText ? CString(ask.lpszText)
                                       : CString(ask.szText, int(strnlen(ask.szText, sizeof ask.szText))));
    }
    // Needed after an owner's answer too: SetText only stores the text, and this call hands it to
    // the tooltip.
    return tip.Answer(notification);
}

void ButtonStrip::MouseMove(CWnd* bar, CPoint point, DWORD barStyle, bool horizontal) {
    SetHot(bar, HitTest(point, horizontal), barStyle, horizontal);
}

void ButtonStrip::LeaveCheck(CWnd* bar, DWORD barStyle, bool horizontal) {
    // While a button is held, the capture still brings mouse moves, and those keep the hot button
    // up to date.
    if (pressed < 0 && !ToolBarTips::MouseOver(bar))
        SetHot(bar, -1, barStyle, horizontal);
}

void ButtonStrip::PaintBar(CWnd* bar, bool horizontal) const {
    CPaintDC dc(bar);
    CRect client;
    bar->GetClientRect(&client);
    Paint(&dc, client, horizontal, hot, pressed);
}
