// The layout copy options: each kind command sets its own field of the copy kind, the marks
// follow the tool's fields, and a selection that cannot be scaled leaves only the plain kinds.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"

namespace {

// Stands in for a ribbon button and keeps what the update handler says. A radio of -1 means that
// SetRadio was not called, which differs from a mark that was taken away (0).
struct CCopyProbe : CCmdUI {
    BOOL enabled = TRUE;
    int radio = -1;
    void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetRadio(BOOL on) override { radio = on ? 1 : 0; }
};

TEST(LayoutCopyKind, EachCommandSetsItsOwnField) {
    // The kind holds two fields of two bits. Commands 8956 to 8958 write 0, 4 or 8 into the upper
    // one, 8959 to 8961 write 0, 1 or 2 into the lower. So 0x6 (01 10) becomes 0xA (10 10) after
    // 8958: the upper field changes and the lower 10 stays.
    EXPECT_EQ(LayoutCopyKindAfter(0x0, 8957), 0x4);
    EXPECT_EQ(LayoutCopyKindAfter(0x6, 8958), 0xA);
    EXPECT_EQ(LayoutCopyKindAfter(0x6, 8956), 0x2);
    EXPECT_EQ(LayoutCopyKindAfter(0x9, 8961), 0xA);
    EXPECT_EQ(LayoutCopyKindAfter(0x9, 8959), 0x8);
}

class LayoutCopyTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        // A real ribbon field is built in place of the fake one, because the gap test casts the
        // element of 8962 to CFloatRibbonEdit and reads its value.
        parts.makeLengthEdit = [](UINT id, int width, LPCTSTR label, int min, int max, int value) {
            auto* edit = new CFloatRibbonEdit(id, width, label, -1);
            edit->EnableSpinButtons(min, max);
            edit->SetValue(value);
            return static_cast<CMFCRibbonBaseElement*>(edit);
        };
        ASSERT_TRUE(Start(std::move(parts)));
        // The selection is in place before the command arrives that puts the frame into the layout
        // copy mode.
        Fake().selectionCount = 2;
        Fake().canScale = TRUE;
        Frame()->SendMessage(WM_COMMAND, FrameIds::LayoutCopyPlain);
    }
    CCopyProbe Update(UINT id) {
        CCopyProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(Frame(), FALSE);
        return probe;
    }
};

TEST_F(LayoutCopyTest, MarksFollowTheToolsFields) {
    ASSERT_EQ(Frame()->GetFrameMode(), FrameModeLayoutCopy);
    Frame()->SendMessage(WM_COMMAND, 8958);
    Frame()->SendMessage(WM_COMMAND, 8960);
    // 8 from command 8958 and 1 from command 8960 together make 0x9.
    EXPECT_EQ(Fake().layoutCopyKind, 0x9);
    EXPECT_EQ(Update(8958).radio, 1);
    EXPECT_EQ(Update(8956).radio, 0);
    EXPECT_EQ(Update(8960).radio, 1);
    EXPECT_TRUE(Update(8957).enabled);
}

TEST_F(LayoutCopyTest, AnUnscalableSelectionLeavesThePlainKinds) {
    Fake().canScale = FALSE;
    const CCopyProbe plain = Update(8956);
    // Disabling a kind does not take its mark away: the kind in use stays marked.
    EXPECT_EQ(plain.radio, 1);
    EXPECT_FALSE(plain.enabled);
    const CCopyProbe other = Update(8961);
    EXPECT_EQ(other.radio, 0);
    EXPECT_FALSE(other.enabled);
    // The distance depends on the selection alone: it is enabled although nothing can be scaled,
    // and goes off only when the count falls to 0.
    EXPECT_TRUE(Update(8962).enabled);
    Fake().selectionCount = 0;
    EXPECT_FALSE(Update(8962).enabled);
}

TEST_F(LayoutCopyTest, TheFieldShowsTheGapInUseAndAnUnchangedDistanceDoesNothing) {
    CMFCRibbonElementArray elements;
    Frame()->GetRibbonBar().GetElementsByID(8962, elements);
    auto* edit = elements.GetSize() > 0 ? dynamic_cast<CFloatRibbonEdit*>(elements[0]) : nullptr;
    ASSERT_NE(edit, nullptr);
    // The frame and its field start at the same 5 tenths.
    EXPECT_EQ(edit->GetValue(), 5);
    size_t mark = Fake().calls.size();
    Frame()->SendMessage(WM_COMMAND, 8962);
    EXPECT_TRUE(Fake().Since(mark).empty());
    edit->SetValue(0);
    Frame()->SendMessage(WM_COMMAND, 8962);
    EXPECT_TRUE(Fake().Heard("SetLayoutCopyValue 0"));
    // The mark is taken again so that only the repeated command counts. The 0 sent before is now
    // the gap in use, so sending it once more reaches no tool; 0 is a distance like any other and
    // not a missing value.
    mark = Fake().calls.size();
    Frame()->SendMessage(WM_COMMAND, 8962);
    EXPECT_TRUE(Fake().Since(mark).empty());
}

} // namespace
