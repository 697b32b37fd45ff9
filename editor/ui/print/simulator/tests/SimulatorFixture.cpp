/*
 * Builds the simulator pane on a host that draws into memory bitmaps and records calls, so tests
 * can read pixels and check requests without a real view. The pane owns the host, and the fixture
 * keeps a plain pointer to it for setting inputs and reading results. A test loads a play list,
 * may start playback, then drives the pane directly; only WithWindow creates a frame.
 */
#include "editor/ui/print/simulator/tests/SimulatorFixture.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

namespace {

HINSTANCE& SimulatorResources() {
    static HINSTANCE library = nullptr;
    return library;
}

} // namespace

// The picture's bitmap stays selected for the host's whole life. The window's is left free,
// because a bitmap can be selected into only one context at a time and each user selects it for
// itself.
CTestSimulatorHost::CTestSimulatorHost() {
    picture.CreateCompatibleDC(nullptr);
    pictureBitmap.CreateBitmap(kSize, kSize, 1, 32, nullptr);
    windowBitmap.CreateBitmap(kSize, kSize, 1, 32, nullptr);
    pictureOld = picture.SelectObject(&pictureBitmap);
    ClearPictures();
}

CTestSimulatorHost::~CTestSimulatorHost() {
    // Members are destroyed in reverse order, the bitmap before its context, so it has to be
    // deselected here.
    picture.SelectObject(pictureOld);
}

// Must not run while a context from GetClientDC lives, since that one still holds the window's
// bitmap.
void CTestSimulatorHost::ClearPictures() {
    picture.FillSolidRect(0, 0, kSize, kSize, kPaper);
    CDC window;
    window.CreateCompatibleDC(nullptr);
    CBitmap* old = window.SelectObject(&windowBitmap);
    window.FillSolidRect(0, 0, kSize, kSize, kPaper);
    window.SelectObject(old);
}

std::unique_ptr<CDC> CTestSimulatorHost::GetClientDC() {
    if (!hasView)
        return nullptr;
    // The window's picture stays selected while the context lives; it is given back on delete.
    struct WindowDC : CDC {
        CBitmap* old = nullptr;
        // Runs before the base destructor deletes the context, which frees the bitmap for the next
        // user.
        ~WindowDC() override { SelectObject(old); }
    };
    auto dc = std::make_unique<WindowDC>();
    dc->CreateCompatibleDC(nullptr);
    dc->old = dc->SelectObject(&windowBitmap);
    return dc;
}

COLORREF CTestSimulatorHost::WindowPixel(int x, int y) {
    CDC window;
    window.CreateCompatibleDC(nullptr);
    CBitmap* old = window.SelectObject(&windowBitmap);
    const COLORREF pixel = window.GetPixel(x, y);
    window.SelectObject(old);
    return pixel;
}

BOOL CTestSimulatorHost::SetUpSimulation(BOOL interactive) {
    setUpCalls.push_back(interactive);
    // The call is recorded even without a hook, and the answer is then TRUE.
    return setUp ? setUp(interactive) : TRUE;
}

void CTestSimulatorHost::RestoreSelection(const CObList& objects) {
    // Only the last call's list is kept, as pointers to objects owned elsewhere.
    restored.RemoveAll();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        restored.AddTail(objects.GetNext(pos));
}

int CTestSimulatorHost::GetProfileInt(LPCTSTR key, int defaultValue) {
    const auto found = profile.find(key);
    return found == profile.end() ? defaultValue : found->second;
}

bool CTestSimulatorHost::Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

CSew MakeTestSew(UINT color, const std::vector<TestSegment>& segments) {
    CSew sew;
    for (const TestSegment& segment : segments) {
        CPoints points;
        for (const CPoint& p : segment.points)
            points.Add(p);
        sew.InsertAt(sew.GetSize(), CSewSeg(segment.type, color, points, 0));
    }
    return sew;
}

// n points make n - 1 stitches: n = 4, x0 = 0 and dx = 10 give x = 0, 10, 20, 30 and three
// stitches. A dx of 0 puts all points on one spot.
CSew MakeTestRun(UINT color, int n, int x0, int y, int dx) {
    TestSegment run;
    for (int i = 0; i < n; ++i)
        run.points.emplace_back(x0 + i * dx, y);
    return MakeTestSew(color, {run});
}

void SimulatorTest::SetUpTestSuite() {
    SimulatorResources() = LoadLibrary("deskres.dll");
    // A failed load stops here, before a null handle could be set for resources.
    ASSERT_NE(SimulatorResources(), nullptr);
    AfxSetResourceHandle(SimulatorResources());
}

void SimulatorTest::TearDownTestSuite() {
    AfxSetResourceHandle(AfxGetInstanceHandle());
}

SimulatorTest::SimulatorTest() {
    auto owned = std::make_unique<CTestSimulatorHost>();
    // The pointer is taken before the move empties owned; it is valid as long as the pane lives.
    host = owned.get();
    pane = std::make_unique<CStitchSimulatorDlg>(std::move(owned));
}

SimulatorTest::~SimulatorTest() {
    // The frame deletes itself when its window is destroyed, so there is no delete. This happens
    // before the pane member is destroyed, while its docked window still has a living object.
    if (frame) {
        frame->DestroyWindow();
        UiTest::ProcessEvents();
    }
}

void SimulatorTest::WithWindow() {
    frame = new CFrameWndEx;
    ASSERT_TRUE(frame->Create(nullptr, "Simulator", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 500)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(pane->Create("Stitch Simulator", frame, TRUE, CStitchSimulatorDlg::IDD,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_BOTTOM, 59405));
    pane->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    frame->DockPane(pane.get());
    frame->ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
}

void SimulatorTest::Load(const std::vector<CSew>& playList, const std::vector<int>& partStarts) {
    // A running simulation keeps its play list through the reset and SetPlayList, so a new list
    // has to be loaded while none runs.
    pane->ResetSimulation();
    pane->SetCanPlay(TRUE);
    pane->SetPlayList(playList, partStarts);
    pane->PrepareSimulation(host->displayMode);
}

void SimulatorTest::LoadSmallDesign() {
    // Each segment starts where the last ended: right along y = 10 to x = 40, down to y = 30, back
    // to x = 20. The second block runs along y = 50 from 20 to 100.
    const CSew first = MakeTestSew(20, {{{{10, 10}, {20, 10}, {30, 10}, {40, 10}}},
                                        {{{40, 10}, {40, 30}}, SewSegFeed},
                                        {{{40, 30}, {30, 30}, {20, 30}}}});
    const CSew second = MakeTestRun(5, 5, 20, 50, 20);
    Load({first, second});
}

void SimulatorTest::Play() {
    pane->OnPlayPause();
    ASSERT_TRUE(pane->IsPlaying());
}
