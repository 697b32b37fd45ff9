// The stitch simulator over a host of its own: the view's picture and window are two 200 x 200
// pictures whose design units are pixels; the profile is a table; the calls to the view and the
// frame are recorded. WithWindow docks the pane, made from its layout, in a frame.
#pragma once

#include "editor/ui/print/simulator/SimulatorHost.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"

#include "charts/ColData.h"
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CTestSimulatorHost : public ISimulatorHost {
public:
    static constexpr int kSize = 200;
    static constexpr COLORREF kPaper = RGB(255, 255, 255);
    CTestSimulatorHost();
    ~CTestSimulatorHost() override;

    BOOL HasView() override { return hasView; }
    CDC* GetPictureDC() override { return hasView ? &picture : nullptr; }
    std::unique_ptr<CDC> GetClientDC() override;
    void PrepareDC(CDC*) override {}
    CRect GetClientRect() override { return client; }
    void LogicalToDeviceRect(CRect&) override {}
    void LogicalToDevicePoint(CPoint&) override {}
    void DeviceToLogicalPoint(CPoint&) override {}
    void ScrollToCenter(CPoint designPoint) override { scrolledTo.push_back(designPoint); }
    void InvalidateView(BOOL erase) override { calls.push_back(erase ? "InvalidateErase" : "Invalidate"); }
    void MarkPictureStale() override { calls.push_back("Stale"); }
    int GetDisplayMode() override { return displayMode; }
    BOOL IsViewBusy() override { return busy; }
    BOOL SetUpSimulation(BOOL interactive) override;
    void RestoreSelection(const CObList& objects) override;
    void FocusView() override { calls.push_back("FocusView"); }
    BOOL IsSheetRotated() override { return rotated; }
    CColData* GetColData() override { return &colors; }
    void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) override {
        lineWidth = 3;
        contrast = 5;
        brightness = 5;
    }
    void SwitchToPanTool() override { calls.push_back("PanTool"); }
    void SwitchToSelectTool() override { calls.push_back("SelectTool"); }
    void RefreshSewingOrder() override {}
    void SetStatusText(const CString& text) override { status = text; }
    int GetProfileInt(LPCTSTR key, int defaultValue) override;
    void WriteProfileInt(LPCTSTR key, int value) override { profile[key] = value; }
    void Wait(int milliseconds) override { waits.push_back(milliseconds); }

    bool Called(const std::string& call) const;
    COLORREF PicturePixel(int x, int y) { return picture.GetPixel(x, y); }
    COLORREF WindowPixel(int x, int y);
    void ClearPictures();

    BOOL hasView = TRUE;
    int displayMode = 1;
    BOOL busy = FALSE;
    BOOL rotated = FALSE;
    CRect client{0, 0, kSize, kSize};
    std::map<std::string, int> profile;
    std::vector<std::string> calls;
    std::vector<int> waits;
    std::vector<CPoint> scrolledTo;
    CString status;
    CObList restored;
    // What the view's set-up does: fills the pane's play list (null: nothing) and answers.
    std::function<BOOL(BOOL)> setUp;
    std::vector<BOOL> setUpCalls;
    CColData colors;

private:
    CDC picture;
    CBitmap pictureBitmap;
    CBitmap* pictureOld = nullptr;
    CBitmap windowBitmap;
};

// A stitch list of one colour: segments of points, stitches unless a segment is named a feed.
struct TestSegment {
    std::vector<CPoint> points;
    SewSegType type = SewSegStitch;
};
CSew MakeTestSew(UINT color, const std::vector<TestSegment>& segments);
// One stitch segment of n points along y, from x0 in steps of dx.
CSew MakeTestRun(UINT color, int n, int x0, int y, int dx = 1);

class SimulatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    SimulatorTest();
    ~SimulatorTest() override;

    // Docks the pane, made from its layout, in a frame of its own.
    void WithWindow();
    // The play list as the view hands it over, then prepared.
    void Load(const std::vector<CSew>& playList, const std::vector<int>& partStarts = {0});
    // Entry 0 (colour 20): 3 stitches, a feed, 2 stitches; entry 1 (colour 5): 4 stitches.
    void LoadSmallDesign();
    // Playing: active, with the timer running.
    void Play();

    CTestSimulatorHost* host = nullptr;
    std::unique_ptr<CStitchSimulatorDlg> pane;
    CFrameWndEx* frame = nullptr;
};
