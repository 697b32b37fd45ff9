/*
 * Runs the font maker's application object inside a scripted session and drives its letter popup.
 * Start creates the application and hands it to the base session; Stop releases it again. The
 * frame, view and document are looked up through the application on each call, so they are null
 * while there is none.
 */
#include "fontmaker/sessions/GlyphSession.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/frame/SelLetterDlg.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "platform/ui/testing/UiTest.h"


CGlyphSession::CGlyphSession(std::string name) : UiTest::ProgramSession(std::move(name)) {}

CGlyphSession::CGlyphSession(std::string name, const std::string& sharedFolder)
    : UiTest::ProgramSession(std::move(name), sharedFolder) {}

CGlyphSession::~CGlyphSession() {
    // The application member is destroyed before the base destructor runs, so the session has to
    // be stopped here, while the application still exists.
    Stop();
}

bool CGlyphSession::Start(const std::vector<std::string>& arguments) {
    m_pApp = std::make_unique<CGlyphwrightApp>();
    m_pApp->m_bShowSplash = m_bShowSplash;
    // The view is looked up at each call, since none exists yet at this point.
    SetPictureWindow([this]() -> CWnd* { return View(); });
    return ProgramSession::Start(*m_pApp, arguments);
}

void CGlyphSession::Stop() {
    // The base session was started on a reference to the application, so it stops first.
    ProgramSession::Stop();
    m_pApp.reset();
}

CMainFrame* CGlyphSession::Frame() const {
    return m_pApp ? m_pApp->Frame() : nullptr;
}

CGlyphwrightView* CGlyphSession::View() const {
    return m_pApp ? m_pApp->View() : nullptr;
}

CGlyphwrightDoc* CGlyphSession::Doc() const {
    return m_pApp ? m_pApp->Document() : nullptr;
}

void CGlyphSession::PickLetter(WORD code) {
    Step("the letter control opens the letter popup", [&] { Command(GlyphIds::ElementLetter); });
    CSelLetterDlg* popup = Frame() ? Frame()->LetterPopup() : nullptr;
    if (!Check(popup != nullptr && popup->IsWindowVisible(), "the letter popup did not open"))
        return;
    int index = -1;
    for (size_t i = 0; i < popup->Letters().size() && index < 0; ++i)
        if (popup->Letters()[i].code == code)
            index = int(i);
    // With c columns, v visible rows and scroll row r, the cells on show are r*c to (r+v)*c-1. A
    // code not found leaves index at -1, which fails the same check.
    const int first = popup->ScrollRow() * LetterGrid::kColumns;
    if (!Check(index >= first && index < first + LetterGrid::kColumns * LetterGrid::kVisibleRows,
               "the letter " + std::to_string(code) + " is not shown in the popup")) {
        Command(GlyphIds::ElementLetter);
        return;
    }
    Step("click the letter " + std::to_string(code) + " in the popup",
         [&] { Click(&popup->Grid(), popup->CellCentre(index)); });
    // The pick should close the popup, so the frame is asked again and the old pointer is left
    // alone.
    Check(Frame()->LetterPopup() == nullptr, "the popup stayed open after the pick");
    Check(Doc() && Doc()->GetCurrentCode() == code, "the letter picked in the popup is not current");
}

std::string CGlyphSession::DescribeState() {
    std::string text;
    if (CGlyphwrightDoc* doc = Doc())
        text += "letter " + std::to_string(doc->GetCurrentCode()) + ", document " + doc->GetPathName().GetString();
    if (CGlyphwrightView* view = View())
        text += ", zoom " + std::to_string(view->ZoomX()) + " x " + std::to_string(view->ZoomY());
    return text + "\n";
}
