/*
 * Runs the editor inside a ProgramSession and turns steps named in design coordinates into mouse,
 * wheel and key input on its view. Start builds the application object from the assembled parts
 * and hands it to the base session; Stop ends that session before the object is destroyed. The
 * lookups begin at the application object on each call and keep nothing, so with no application
 * they give null, zero or a fixed fallback. Design points are converted when a step is made, so a
 * scroll or zoom between two steps is taken into account.
 */
#include "editor/sessions/EditorSession.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/attributes/textattr/TabTextAttr.h"
#include "editor/ui/text/input/EditMonogramDlg.h"
#include "editor/ui/text/input/EditTextDlg.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/program/EditorAssembly.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/Hand.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// The profile of the standard edition, as an earlier start left it.
constexpr const char* kStandardKey = "Morvane Industries, Ltd.\\Veldora\\9.0";

// COLORREF keeps red in its lowest byte, so the shifts 0, 8 and 16 select red, green and blue:
// RGB(220, 30, 60) at shift 16 gives 60.
int Channel(COLORREF color, int shift) {
    return int((color >> shift) & 0xFF);
}

} // namespace

CEditorSession::CEditorSession(std::string name) : UiTest::ProgramSession(std::move(name)) {
    // No view exists yet while the session is constructed, so the base gets a function that looks
    // the view up whenever it is called, not a pointer.
    SetPictureWindow([this]() -> CWnd* { return View(); });
}

CEditorSession::CEditorSession(std::string name, const std::string& sharedFolder)
    : UiTest::ProgramSession(std::move(name), sharedFolder) {
    SetPictureWindow([this]() -> CWnd* { return View(); });
}

CEditorSession::~CEditorSession() {
    // Needed here although the base has a Stop of its own: the base's destructor runs only after
    // m_pApp is destroyed, and ProgramSession must end while the application it was started with
    // still exists.
    Stop();
}

bool CEditorSession::Start(bool firstStart, const std::vector<std::string>& arguments,
                           const std::function<void(CEditorParts&)>& changeParts,
                           const std::function<void(CHoopdeskApp&)>& prepareApp) {
    // Written before the application object is made, so the setting is in the store when the
    // program comes to read it. A first start leaves the store as it is.
    if (!firstStart)
        SettingsStore(kStandardKey, "Hoopdesk").WriteInt("Hoopdesk", "ShowTopWizard", 0);
    CEditorParts parts = AssembleEditor();
    // The last moment to exchange parts: the next statement moves them into the application, and
    // this local is then spent.
    if (changeParts)
        changeParts(parts);
    m_pApp = std::make_unique<CHoopdeskApp>(std::move(parts));
    m_pApp->m_bShowSplash = FALSE;
    // Runs after the splash is switched off, so the caller's function can also switch it on again,
    // and before the base starts the application.
    if (prepareApp)
        prepareApp(*m_pApp);
    return ProgramSession::Start(*m_pApp, arguments);
}

// The order matters: the base was given the application by reference and still uses it while
// closing. A second call, such as the destructor's after an explicit Stop, finds m_pApp empty and
// the reset does nothing.
void CEditorSession::Stop() {
    ProgramSession::Stop();
    m_pApp.reset();
}

CMainFrame* CEditorSession::Frame() const {
    return m_pApp ? dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd) : nullptr;
}

CHoopdeskView* CEditorSession::View() const {
    return m_pApp ? dynamic_cast<CHoopdeskView*>(m_pApp->GetEditingView()) : nullptr;
}

CHoopdeskDoc* CEditorSession::Document() const {
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CHoopdeskDoc*>(frame->GetActiveDocument()) : nullptr;
}

// The parameter is the function's own copy, converted in place. Without a view the design point
// comes back unchanged.
CPoint CEditorSession::ToView(CPoint design) const {
    if (CHoopdeskView* view = View())
        view->LogicalToDevicePoint(design);
    return design;
}

CRect CEditorSession::ToView(const CRect& design) const {
    CRect rect(ToView(design.TopLeft()), ToView(design.BottomRight()));
    // The corners are converted one by one, and a mapping that flips an axis would swap them.
    // Unnormalized, such a rectangle would give CountPixels empty loops and a count of 0.
    rect.NormalizeRect();
    return rect;
}

void CEditorSession::PressAt(CPoint design, UiTest::Button button, UINT keys) {
    Press(View(), ToView(design), button, keys);
}

void CEditorSession::ReleaseAt(CPoint design, UiTest::Button button, UINT keys) {
    Release(View(), ToView(design), button, keys);
}

void CEditorSession::ClickAt(CPoint design, UiTest::Button button, UINT keys) {
    Click(View(), ToView(design), button, keys);
}

void CEditorSession::DoubleClickAt(CPoint design, UiTest::Button button, UINT keys) {
    DoubleClick(View(), ToView(design), button, keys);
}

void CEditorSession::MoveTo(CPoint design, UINT buttons) {
    Move(View(), ToView(design), buttons);
}

void CEditorSession::DragOnView(CPoint from, CPoint to, int steps, UINT keys) {
    Drag(View(), ToView(from), ToView(to), steps, UiTest::Button::Left, keys);
}

void CEditorSession::KeyOnView(UINT virtualKey, UINT modifiers) {
    if (CHoopdeskView* view = View())
        Key(view, virtualKey, modifiers);
}

void CEditorSession::TypeText(const char* text) {
    CMainFrame* frame = Frame();
    // The pane holds two inputs, and IsTextDialogShown decides which one takes the letters, so
    // that text never goes to the hidden one. A null frame or another kind of pane leaves tab null
    // and ends in the check below.
    auto* tab = frame ? dynamic_cast<CTabTextAttr*>(frame->GetTextAttrPane()) : nullptr;
    CRichEditCtrl* edit = nullptr;
    if (tab && tab->IsTextDialogShown() && tab->GetTextDialog())
        edit = &tab->GetTextDialog()->Edit();
    else if (tab && !tab->IsTextDialogShown() && tab->GetMonogramDialog())
        edit = &tab->GetMonogramDialog()->Edit();
    if (!Check(edit && edit->GetSafeHwnd(), "the text pane has no text input"))
        return;
    Type(edit, text);
}

bool CEditorSession::ShowsOnView(const CRect& design) const {
    CHoopdeskView* view = View();
    QWidget* widget = view ? WidgetOfWindow(view) : nullptr;
    if (!widget)
        return false;
    const CRect area = ToView(design);
    // Each corner is hit-tested on the screen, so a corner that is scrolled out of the view or
    // covered by another window fails. The corners alone are tested, not the area between them.
    for (const CPoint corner : {area.TopLeft(), CPoint(area.right, area.top), CPoint(area.left, area.bottom), area.BottomRight()})
        if (UiTest::Hand::WidgetAt(UiTest::Hand::ToScreen(view, corner)) != widget)
            return false;
    return true;
}

void CEditorSession::ShowOnView(const CRect& design) {
    CHoopdeskView* view = View();
    if (!Check(view != nullptr, "there is no view to show the design in"))
        return;
    // Each notch halves the zoom about the point under the mouse.
    for (int notch = 0; notch < 6 && !ShowsOnView(design); ++notch) {
        CRect client;
        view->GetClientRect(&client);
        // A delta of -120 is one wheel notch towards the user. The loop tests before each notch,
        // so an area already in view leaves the zoom alone; six halvings go down to 1/64 of the
        // starting zoom.
        Wheel(view, client.CenterPoint(), -120, MK_CONTROL);
    }
    // Tested again because the loop also ends when its six notches are used up.
    Check(ShowsOnView(design), "the view does not show the design area (" + std::to_string(design.left) + ", " +
                                   std::to_string(design.top) + ") - (" + std::to_string(design.right) + ", " +
                                   std::to_string(design.bottom) + ") after zooming out");
}

void CEditorSession::ClickViewScrollBar(int bar, UINT code, int times) {
    ClickScrollBar(View(), bar, code, times);
}

void CEditorSession::ShowPane(CWnd* pane) {
    if (!Check(pane != nullptr && pane->GetSafeHwnd() != nullptr, "the pane to show does not exist"))
        return;
    QWidget* widget = WidgetOfWindow(pane);
    const QRect part = UiTest::Hand::VisiblePart(widget);
    // The visible flag is not enough, since another window may lie over the pane. The middle of
    // its visible part must also hit the pane's own widget before the click is skipped.
    if (pane->IsWindowVisible() && !part.isEmpty() && UiTest::Hand::Shows(widget, part.center(), nullptr))
        return;
    CWnd* group = FindWindowBelow(Frame(), [pane](CWnd& window) {
        auto* tabs = dynamic_cast<CTabbedPane*>(&window);
        return tabs && tabs->FindTab(pane) >= 0;
    });
    // The cast of a null group is null as well, so the one check below covers both a pane in no
    // tab group and a failed search.
    auto* tabs = dynamic_cast<CTabbedPane*>(group);
    if (!Check(tabs != nullptr, "the pane is hidden and in no tab group whose tab could be clicked"))
        return;
    Click(tabs, tabs->GetTabRect(tabs->FindTab(pane)).CenterPoint());
    Check(pane->IsWindowVisible() != FALSE, "the click on the pane's tab did not bring it to the front");
}

int CEditorSession::ObjectCount() const {
    CHoopdeskDoc* document = Document();
    return document ? int(document->GetObjList().GetCount()) : 0;
}

CEmbObj* CEditorSession::Object(int index) const {
    CHoopdeskDoc* document = Document();
    if (!document || index < 0)
        return nullptr;
    // Past the end FindIndex gives a null position, which becomes a null object. The static cast
    // relies on the list holding nothing but CEmbObj.
    POSITION pos = document->GetObjList().FindIndex(index);
    return pos ? static_cast<CEmbObj*>(document->GetObjList().GetAt(pos)) : nullptr;
}

// Points at the view's own list: it changes with the selection and must not be kept beyond the
// view.
const CObList* CEditorSession::Selection() const {
    CHoopdeskView* view = View();
    return view ? &view->GetSelection() : nullptr;
}

int CEditorSession::SelectionCount() const {
    const CObList* selection = Selection();
    return selection ? int(selection->GetCount()) : 0;
}

int CEditorSession::CurrentTool() const {
    return m_pApp ? m_pApp->GetTools().GetCurrentTool() : -1;
}

COLORREF CEditorSession::ThreadColor(unsigned id) const {
    return m_pApp ? m_pApp->GetObjectHost().GetRGBValue(id) : CLR_INVALID;
}

int CEditorSession::CountPixels(const QImage& picture, const CRect& design, COLORREF color, int tolerance) const {
    const CRect area = ToView(design);
    int count = 0;
    // The design rectangle is converted with the view's present scroll and zoom, so the picture
    // has to be taken in that same state. The loops are clipped to the picture and leave out the
    // right and bottom edges.
    for (int y = std::max(0, int(area.top)); y < std::min(picture.height(), int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(picture.width(), int(area.right)); ++x) {
            // QRgb and COLORREF order their bytes differently, hence the comparison channel by
            // channel. With RGB(220, 30, 30) and a tolerance of 48, red must be at least 172 and
            // green and blue at most 78.
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - Channel(color, 0)) <= tolerance && std::abs(qGreen(p) - Channel(color, 8)) <= tolerance &&
                std::abs(qBlue(p) - Channel(color, 16)) <= tolerance)
                ++count;
        }
    return count;
}

int CEditorSession::CountPixels(const CRect& design, COLORREF color, int tolerance) const {
    return CountPixels(Picture(), design, color, tolerance);
}

std::string CEditorSession::DescribeState() {
    if (!m_pApp)
        return "the editor is not running";
    std::string text = "tool " + std::to_string(CurrentTool()) + ", " + std::to_string(ObjectCount()) +
                       " object(s), " + std::to_string(SelectionCount()) + " selected";
    if (CWnd* modal = ModalWindow()) {
        CString title;
        modal->GetWindowText(title);
        text += ", dialog \"" + std::string(title.GetString()) + "\" open";
    }
    if (!Messages().empty())
        text += ", last message \"" + Messages().back() + "\"";
    return text;
}
