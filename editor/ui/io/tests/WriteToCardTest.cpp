/*
 * Runs CWriteToCardCommand against a fake document and a scripted card session, so no card
 * hardware is involved. The command asks the user, has the document build its blocks, checks the
 * capacity through the session, and then writes while it reports progress to the frame as
 * messages. A design that does not fit leads to a Retry box on a standard page and to a choice of
 * parts on a custom page. The tests set the fakes' answers beforehand and afterwards compare what
 * was recorded in the document, its SessionScript and the message boxes.
 */
#include "editor/ui/io/WriteToCard.h"
#include "editor/ui/io/tests/DialogFixture.h"

#include "editor/model/services/FrameIds.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>

namespace {

// Holds both the answers a session will give and the record of what it was asked. It lives in the
// document rather than in the session, because the command owns the session and the tests look at
// the record after the command has returned.
struct SessionScript {
    std::deque<int> capacity; // the capacity check's answers, in turn (24 once they run out)
    int write = CardResult::Success;
    std::vector<CardDesigns> checked;
    std::vector<CardDesigns> written; // the blocks die with the command: compare sizes only
    // Colour counts are copied out during the write, while the blocks still exist. With blocks of
    // different counts they tell which ones were written and in what order.
    std::vector<int> writtenColours;
    int inits = 0;
};

// Plays the card writer from a SessionScript. It keeps a reference, so the script must outlive the
// session.
class ScriptedCardSession : public CardWriteSession {
public:
    explicit ScriptedCardSession(SessionScript& script) : m_script(script) {}
    void Init(BOOL) override { ++m_script.inits; }
    int CheckCardCapacity(const CardDesigns& designs) override {
        // Recorded before the answer is chosen, so the length of this list is the number of
        // attempts, including those answered with a failure.
        m_script.checked.push_back(designs);
        if (m_script.capacity.empty())
            return CardResult::Success;
        // Each check uses up one answer, which lets a test script a row of Retries: two DoesNotFit
        // entries fail twice, and the third check succeeds.
        const int result = m_script.capacity.front();
        m_script.capacity.pop_front();
        return result;
    }
    int WriteCard(const CardDesigns& designs, CCardSession::ProgressCallback progress, void* context) override {
        m_script.written.push_back(designs);
        for (const CMExeEmb* design : designs)
            m_script.writtenColours.push_back(design->GetColorCount());
        // Whole-number division gives the steps 12, 25, 37, 50, 62, 75, 87 and 100. They are
        // reported even when the scripted result is a failure.
        for (int step = 1; step <= 8; ++step)
            progress(context, step * 100 / 8);
        return m_script.write;
    }

private:
    SessionScript& m_script;
};

// Makes a block that matters only for its number of colours. Zero gives a block without colour,
// which the command has to turn down.
std::unique_ptr<CMExeEmb> CardBlock(int colours) {
    auto block = std::make_unique<CMExeEmb>();
    block->SetColorData(0, std::vector<BYTE>(std::size_t(colours), 1));
    return block;
}

// Stands in for the open document. With its default values the command is enabled and a write
// succeeds, so a test sets just the values that make its case differ.
class FakeCardDocument : public CardWriteDocument {
public:
    BOOL IsQuietEditing() const override { return quiet; }
    int ObjectCount() const override { return objects; }
    BOOL PageAllowsCard() const override { return pageAllowsCard; }
    BOOL HasCutworkLines() const override { return cutwork; }
    BOOL IsCustomPage() const override { return custom; }
    BOOL IsJapanese() const override { return FALSE; }
    void StopSimulation() override { ++stops; }
    void RepaintMainWindow() override {}
    // Blocks and part numbers run in parallel: parts[i] is the grid part that blocks[i] belongs
    // to. Both are filled even if buildOk is FALSE, so the command has to go by the return value.
    // Ownership of the blocks passes to the caller.
    BOOL BuildMachineData(int mode, std::vector<std::unique_ptr<CMExeEmb>>& blocks, std::vector<WORD>& parts) override {
        modes.push_back(mode);
        for (int colours : blockColours)
            blocks.push_back(CardBlock(colours));
        parts = partIndexes;
        return buildOk;
    }
    // The overlap of 1.25 mm lies halfway between two tenths, so it shows how the command rounds:
    // 12.5 becomes the 13 passed to SelectParts.
    CardPartGrid GetPartGrid() const override {
        CardPartGrid grid;
        grid.columns = 2;
        grid.rows = 2;
        grid.parts.resize(4);
        grid.overlapMm = 1.25;
        return grid;
    }
    // The states go both ways. On entry 1 marks a part that has a block and 0 one that has none;
    // on return 2 marks a chosen part. Entries in choose index this list, so they must stay below
    // the grid's four parts.
    BOOL SelectParts(const CardPartGrid&, int overlapTenths, const std::vector<std::unique_ptr<CMExeEmb>>&,
                     std::vector<BYTE>& states) override {
        // Copied before any choice is written in, so that the tests see the states as the command
        // prepared them.
        shownStates = states;
        shownOverlap = overlapTenths;
        if (!selectOk)
            return FALSE;
        for (int part : choose)
            states[std::size_t(part)] = 2;
        return TRUE;
    }
    void SendFrameMessage(UINT message, WPARAM wParam) override { frame.emplace_back(message, wParam); }
    // A null result stands for a missing card writer. Otherwise the new session shares the
    // document's script, so answers and records carry on from one run to the next.
    std::unique_ptr<CardWriteSession> MakeSession() override {
        if (noWriter)
            return nullptr;
        return std::make_unique<ScriptedCardSession>(script);
    }

    BOOL quiet = TRUE, pageAllowsCard = TRUE, cutwork = FALSE, custom = FALSE, buildOk = TRUE, selectOk = TRUE;
    BOOL noWriter = FALSE;
    int objects = 3;
    std::vector<int> blockColours{2};
    std::vector<WORD> partIndexes{0};
    std::vector<int> choose;
    std::vector<int> modes;
    std::vector<BYTE> shownStates;
    // Starts at -1, a value no overlap has, to mean that the selection was not shown.
    int shownOverlap = -1;
    int stops = 0;
    std::vector<std::pair<UINT, WPARAM>> frame;
    SessionScript script;
};

// Catches the state a command update sets. The initial -1 differs from both TRUE and FALSE, so an
// update that never calls Enable fails the test.
class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    int enabled = -1;
};

TEST(WriteToCardTest, EnabledOnlyInAQuietStateWithObjectsOnACardPageWithoutCutwork) {
    struct EnableCase {
        const char* name;
        void (*change)(FakeCardDocument&);
        BOOL enabled;
    };
    // Apart from the first case, each one breaks a single condition, so a wrong result points to
    // the check that is missing.
    const EnableCase cases[] = {
        {"ready", [](FakeCardDocument&) {}, TRUE},
        {"cutwork line", [](FakeCardDocument& d) { d.cutwork = TRUE; }, FALSE},
        {"standard page on hoop 19", [](FakeCardDocument& d) { d.pageAllowsCard = FALSE; }, FALSE},
        {"no objects", [](FakeCardDocument& d) { d.objects = 0; }, FALSE},
        {"tool busy", [](FakeCardDocument& d) { d.quiet = FALSE; }, FALSE},
    };
    for (const EnableCase& c : cases) {
        FakeCardDocument document;
        c.change(document);
        CWriteToCardCommand command(document);
        EnableProbe probe;
        command.OnUpdateWriteToCard(&probe);
        EXPECT_EQ(probe.enabled, c.enabled) << c.name;
    }
}

using WriteToCardRunTest = IoDialogTest;

TEST_F(WriteToCardRunTest, ASuccessfulWriteReportsProgressAndSetsTheFlag) {
    FakeCardDocument document;
    document.blockColours = {2, 1};
    document.partIndexes = {0, 1};
    CWriteToCardCommand command(document);
    UiTest::MessageBoxes boxes(IDOK);
    EXPECT_TRUE(command.WriteToCardWithResult());
    EXPECT_EQ(document.stops, 1);
    // Also shows that the blocks were built just once.
    EXPECT_EQ(document.modes, std::vector<int>{100});
    ASSERT_EQ(document.script.written.size(), 1u);
    EXPECT_EQ(document.script.written[0].size(), 2u);
    // One message to show the wait dialog, eight progress steps and one to hide it.
    ASSERT_EQ(document.frame.size(), 10u);
    EXPECT_EQ(document.frame.front().first, FrameIds::MsgShowWaitDialog);
    EXPECT_EQ(document.frame[1], std::make_pair(FrameIds::MsgWaitDialogStep, WPARAM(12)));
    EXPECT_EQ(document.frame[8], std::make_pair(FrameIds::MsgWaitDialogStep, WPARAM(100)));
    EXPECT_EQ(document.frame.back().first, FrameIds::MsgHideWaitDialog);
    // The question before the write and the report of success after it.
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], AfxLoadString(653));
    EXPECT_EQ(boxes.Texts()[1], AfxLoadString(651));

    // A failed write clears the flag again and names the result, without Retry.
    document.script.write = CardResult::NoCard;
    // The same command runs again, and the box texts of both runs collect in one list, hence the
    // look at the last one.
    EXPECT_FALSE(command.WriteToCardWithResult());
    EXPECT_EQ(boxes.Texts().back(), AfxLoadString(5313));
}

TEST_F(WriteToCardRunTest, EndsBeforeTheCardWhenAskedToOrWhenThereIsNothingToWrite) {
    struct StopCase {
        const char* name;
        void (*change)(FakeCardDocument&);
        int answer;
        std::size_t boxes;
    };
    // A cancelled question or a failed build ends with a single box. A design with nothing to
    // write gets a second one, string 654, and one block without colour is enough for that even if
    // another block has colours.
    const StopCase cases[] = {
        {"cancelled", [](FakeCardDocument&) {}, IDCANCEL, 1},
        {"build failed", [](FakeCardDocument& d) { d.buildOk = FALSE; }, IDOK, 1},
        {"no block", [](FakeCardDocument& d) { d.blockColours.clear(); }, IDOK, 2},
        {"a block without colour", [](FakeCardDocument& d) { d.blockColours = {2, 0}; }, IDOK, 2},
    };
    for (const StopCase& c : cases) {
        FakeCardDocument document;
        c.change(document);
        CWriteToCardCommand command(document);
        UiTest::MessageBoxes boxes(c.answer);
        EXPECT_FALSE(command.WriteToCardWithResult()) << c.name;
        // No capacity check may take place either, not merely no write.
        EXPECT_TRUE(document.script.checked.empty()) << c.name;
        EXPECT_TRUE(document.script.written.empty()) << c.name;
        ASSERT_EQ(boxes.Texts().size(), c.boxes) << c.name;
        if (c.boxes == 2) {
            EXPECT_EQ(boxes.Texts()[1], AfxLoadString(654)) << c.name;
        }
    }
}

// Answers message boxes by the type of their buttons and records text and type.
class ButtonAnswers {
public:
    // The installed function captures this object, so the object must stay in place for as long as
    // the answerer is set. The destructor removes it again, and the next test starts without it.
    ButtonAnswers(int okCancel, int retryCancel) {
        SetMessageBoxAnswerer([this, okCancel, retryCancel](const CString& text, UINT type) {
            shown.emplace_back(text, type);
            if ((type & MB_TYPEMASK) == MB_RETRYCANCEL)
                return retryCancel;
            // Boxes with neither button pair, such as the closing report, are answered with OK.
            return (type & MB_TYPEMASK) == MB_OKCANCEL ? okCancel : IDOK;
        });
    }
    ~ButtonAnswers() { SetMessageBoxAnswerer(nullptr); }
    std::vector<std::pair<CString, UINT>> shown;
};

TEST_F(WriteToCardRunTest, AStandardPageTooLargeReportsTheResultWithRetry) {
    FakeCardDocument document;
    document.script.capacity = {CardResult::DoesNotFit, CardResult::DoesNotFit};
    CWriteToCardCommand command(document);
    {
        ButtonAnswers answers(IDOK, IDRETRY);
        EXPECT_TRUE(command.WriteToCardWithResult()); // two Retries, then the card fits
        EXPECT_EQ(document.script.checked.size(), 3u);
        EXPECT_EQ(document.script.written.size(), 1u);
        // The question, two Retry boxes and the report of success.
        ASSERT_EQ(answers.shown.size(), 4u);
        EXPECT_EQ(answers.shown[1].first, AfxLoadString(5305));
        EXPECT_EQ(answers.shown[1].second & MB_TYPEMASK, MB_RETRYCANCEL);
        EXPECT_EQ(answers.shown[1].second & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
    EXPECT_TRUE(document.shownStates.empty()); // no part selection on a standard page

    document.script.capacity = {CardResult::DoesNotFit};
    // Giving up at the Retry box ends the run. The count of written designs stays at the 1 from
    // the first run.
    ButtonAnswers cancel(IDOK, IDCANCEL);
    EXPECT_FALSE(command.WriteToCardWithResult());
    EXPECT_EQ(document.script.written.size(), 1u);
}

TEST_F(WriteToCardRunTest, ADividedDesignTooLargeOffersItsPartsAndWritesTheChosenOnes) {
    FakeCardDocument document;
    document.custom = TRUE;
    // The different colour counts identify the blocks: 1 belongs to part 0, 2 to part 2 and 3 to
    // part 3. Part 1 has no block and is therefore offered as 0.
    document.blockColours = {1, 2, 3};
    document.partIndexes = {0, 2, 3};
    document.script.capacity = {CardResult::DoesNotFit};
    // Chosen in reverse on purpose: the blocks are still written in the order of their parts, with
    // 1 and then 3 colours.
    document.choose = {3, 0};
    CWriteToCardCommand command(document);
    UiTest::MessageBoxes boxes(IDOK);
    EXPECT_TRUE(command.WriteToCardWithResult());
    EXPECT_EQ(document.shownStates, (std::vector<BYTE>{1, 0, 1, 1}));
    EXPECT_EQ(document.shownOverlap, 13);
    ASSERT_EQ(document.script.written.size(), 1u);
    ASSERT_EQ(document.script.written[0].size(), 2u);
    EXPECT_EQ(document.script.writtenColours, (std::vector<int>{1, 3})); // part order kept

    // Cancelling the selection ends the run before the wait dialog is shown, so the frame gets no
    // message at all.
    FakeCardDocument cancelled;
    cancelled.custom = TRUE;
    cancelled.script.capacity = {CardResult::DoesNotFit};
    cancelled.selectOk = FALSE;
    CWriteToCardCommand second(cancelled);
    EXPECT_FALSE(second.WriteToCardWithResult());
    EXPECT_TRUE(cancelled.script.written.empty());
    EXPECT_TRUE(cancelled.frame.empty());
}

TEST_F(WriteToCardRunTest, NoWriterOrAnOkWithoutPartsWritesNothing) {
    FakeCardDocument withoutWriter;
    withoutWriter.noWriter = TRUE;
    CWriteToCardCommand first(withoutWriter);
    {
        UiTest::MessageBoxes boxes(IDOK);
        EXPECT_FALSE(first.WriteToCardWithResult());
        ASSERT_EQ(boxes.Texts().size(), 2u);
        // The missing writer is reported after the question, and no wait dialog appears that would
        // have to be hidden again.
        EXPECT_EQ(boxes.Texts()[1], AfxLoadString(5300));
        EXPECT_TRUE(withoutWriter.frame.empty());
    }

    FakeCardDocument nothingChosen;
    nothingChosen.custom = TRUE;
    nothingChosen.script.capacity = {CardResult::DoesNotFit};
    // The selection returns TRUE but marks no part with 2. The command must treat that as nothing
    // to write instead of falling back to the whole design.
    nothingChosen.choose = {};
    CWriteToCardCommand second(nothingChosen);
    UiTest::MessageBoxes boxes(IDOK);
    EXPECT_FALSE(second.WriteToCardWithResult());
    EXPECT_TRUE(nothingChosen.script.written.empty());
    EXPECT_TRUE(nothingChosen.frame.empty());
}

} // namespace
