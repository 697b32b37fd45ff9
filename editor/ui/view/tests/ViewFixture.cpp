#include "editor/ui/view/tests/ViewFixture.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

void ViewFixture::Open() {
    doc = std::make_unique<CHoopdeskDoc>();
    // The test owns the document; its last view going does not delete it.
    doc->m_bAutoDelete = FALSE;
    window = new CFrameWnd;
    ASSERT_TRUE(window->Create(nullptr, "View test", WS_OVERLAPPEDWINDOW, CRect(0, 0, kClientWidth + 100, kClientHeight + 100)));
    view = new CHoopdeskView(frame);
    CCreateContext context;
    context.m_pCurrentDoc = doc.get();
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                             CRect(0, 0, kClientWidth, kClientHeight), window, AFX_IDW_PANE_FIRST, &context));
    window->ShowWindow(SW_SHOW);
    ResizeClient(kClientWidth, kClientHeight);
    view->OnInitialUpdate();
    UiTest::ProcessEvents();
}

void ViewFixture::Close() {
    if (window && window->GetSafeHwnd())
        window->DestroyWindow(); // the view and the frame window delete themselves
    window = nullptr;
    view = nullptr;
    // The document frees the design's objects when it is emptied.
    if (doc)
        doc->DeleteContents();
    doc.reset();
}

void ViewFixture::ResizeClient(int width, int height) {
    CRect outer;
    view->GetWindowRect(&outer);
    const CRect client = Client();
    view->SetWindowPos(nullptr, 0, 0, width + outer.Width() - client.Width(), height + outer.Height() - client.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UiTest::ProcessEvents();
}

CRect ViewFixture::Client() const {
    CRect client;
    view->GetClientRect(&client);
    return client;
}
