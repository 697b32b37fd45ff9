// The simulator with the real editing view over a design: the view's set-up fills the pane as the
// frame hands its calls over, for the whole design, for the selected objects and by hoop parts.
#include "editor/ui/print/simulator/tests/SimulatorFixture.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/ui/view/tests/EditStepFixture.h"

namespace {

// The frame's side of the view's simulator calls, as the program answers them: each goes to the
// pane.
class CSimulatorLinkFrame : public CRecordingViewFrame {
public:
    CStitchSimulatorDlg* pane = nullptr;
    BOOL HasSimulator() override { return pane != nullptr; }
    BOOL IsSimulatorActive() override { return pane && pane->IsActive(); }
    BOOL IsSimulatorBusy() override { return pane && pane->IsNudging(); }
    void SetSimulatorBusy(BOOL busy) override { pane->SetNudging(busy); }
    void ResetSimulator() override { pane->ResetSimulation(); }
    void SetSimulatorFlags(BOOL byParts, BOOL hasData) override {
        pane->SetPartMode(byParts);
        pane->SetCanPlay(hasData);
    }
    void SetSimulatorObjects(const CObList& objects) override { pane->SetSavedSelection(objects); }
    void SetSimulatorPlayList(const std::vector<CSew>& list, const std::vector<int>& starts) override {
        pane->SetPlayList(list, starts);
    }
    void SetSimulatorRect(const CRect& rect) override { pane->SetSelectedPartsRect(rect); }
    void PrepareSimulator(int mode) override { pane->PrepareSimulation(mode); }
    void DrawSimulationIntoView(CDC* dc) override { pane->DrawIntoView(dc); }
};

class SimulatorViewLink : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        auto owned = std::make_unique<CTestSimulatorHost>();
        host = owned.get();
        host->setUp = [this](BOOL interactive) { return view->SetUpStitchSimulation(interactive); };
        pane = std::make_unique<CStitchSimulatorDlg>(std::move(owned));
        link.pane = pane.get();
        view->SetViewFrame(&link);
    }
    void TearDown() override {
        view->SetViewFrame(&frame);
        EditStepFixture::TearDown();
    }
    void Hoop(int sheet) { doc->m_WrkSheet.SetSheet(0, sheet, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19); }

    // Outlives the document, which may be given it.
    CWindowlessDocServices docHost;
    CSimulatorLinkFrame link;
    CTestSimulatorHost* host = nullptr;
    std::unique_ptr<CStitchSimulatorDlg> pane;
};

TEST_F(SimulatorViewLink, TheWholeDesignPlaysOneColourBlockAfterTheOther) {
    Hoop(0);
    Stitches(0, 0, kBlue);
    Stitches(200, 0, kRed);
    ASSERT_TRUE(view->SetUpStitchSimulation(FALSE));
    ASSERT_GE(pane->GetEntryCount(), 2);
    EXPECT_GE(pane->GetTotalStitches(), 6);
    EXPECT_EQ(pane->GetPartCount(), 1);
    pane->OnPlayPause();
    EXPECT_TRUE(pane->IsActive());
    EXPECT_TRUE(host->setUpCalls.empty()) << "the play list was there already";
    pane->OnToEnd();
    EXPECT_EQ(pane->GetStitch(), pane->GetTotalStitches());
    // The view's paint draws the sewn part through the frame.
    CDC* picture = host->GetPictureDC();
    pane->OnNextEntry();
    view->Frame().DrawSimulationIntoView(picture);
    EXPECT_NE(host->PicturePixel(15, 0), CTestSimulatorHost::kPaper);
}

TEST_F(SimulatorViewLink, ASelectionPlaysAloneAndIsGivenBackAfterwards) {
    Hoop(0);
    Stitches(0, 0, kBlue);
    CEmbOne* chosen = Stitches(200, 0, kRed);
    view->AddToSelection(chosen, FALSE);
    docHost.m_Selection.AddTail(chosen);
    doc->SetDocServices(docHost);
    ASSERT_TRUE(view->SetUpStitchSimulation(FALSE));
    ASSERT_GE(pane->GetEntryCount(), 1);
    EXPECT_LT(pane->GetTotalStitches(), 6) << "only the selected object's stitches";
    pane->OnPlayPause();
    CRect range;
    EXPECT_TRUE(pane->GetSimulatedRange(range));
    pane->OnStop();
    ASSERT_EQ(host->restored.GetCount(), 1);
    EXPECT_EQ(host->restored.GetHead(), chosen);
}

TEST_F(SimulatorViewLink, ADesignSewnInSeveralHoopingsIsSetUpWhenPlayStarts) {
    // The two-position hoop, with an object off both positions.
    Hoop(12);
    Stitches(0, 0, kBlue);
    Stitches(4000, 4000, kRed);
    ASSERT_TRUE(view->SetUpStitchSimulation(FALSE));
    EXPECT_EQ(pane->GetEntryCount(), 0) << "a quiet set-up leaves the parts to the play button";
    // Play asks the view for the parts; it names the object that fits no hooping, and nothing
    // starts.
    pane->OnPlayPause();
    ASSERT_EQ(host->setUpCalls.size(), 1u);
    EXPECT_TRUE(host->setUpCalls[0]);
    EXPECT_EQ(link.messages, std::vector<UINT>{664});
    EXPECT_FALSE(pane->IsActive());
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_FALSE(pane->IsTimerRunning());
}

} // namespace
