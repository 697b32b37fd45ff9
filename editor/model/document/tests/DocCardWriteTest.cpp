// The document's write-to-card command over real machine data: when it is enabled, what ends it
// before the card, the part selection of a divided design, Retry on a standard page and the
// card-written flag. The user, the frame, the part selection and the card writer answer by script.
#include "NativeFileSupport.h"

#include "editor/model/document/DocumentCardWrite.h"
#include "editor/ui/io/WriteToCard.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/services/FrameIds.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/MExeEmb.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"

#include <deque>
#include <utility>

namespace {

using namespace nativefile;

// Two different thread ids, so a row in one and a row in the other count as two colours in a
// written design.
constexpr UINT kCardBlue = 110;
constexpr UINT kCardRed = 111;

// What the card in the writer answers, and what reached it.
struct CardScript {
    std::deque<int> capacity; // the capacity checks' answers in turn; 24 once they run out
    // Unlike the capacity answers, which are used up one by one, this answer holds for all writes
    // until a test changes it.
    int write = CardResult::Success;
    int sessions = 0;
    int checks = 0;
    // Per write: each design's column and row (control bytes 38 and 39) and its colour count.
    struct Written {
        int column;
        int row;
        int colours;
    };
    std::vector<std::vector<Written>> writes;
};

// Keeps no state of its own: it counts and records in the host's script, which outlives the
// session, so a test can read the results after the command has dropped it.
class CScriptedCardSession : public CardWriteSession {
public:
    explicit CScriptedCardSession(CardScript& script) : m_script(script) {}
    void Init(BOOL) override {}
    int CheckCardCapacity(const CardDesigns&) override {
        ++m_script.checks;
        if (m_script.capacity.empty())
            return CardResult::Success;
        // The answer is taken off the queue, so {DoesNotFit, DoesNotFit} fails two checks and the
        // third one fits.
        const int result = m_script.capacity.front();
        m_script.capacity.pop_front();
        return result;
    }
    int WriteCard(const CardDesigns& designs, CCardSession::ProgressCallback progress, void* context) override {
        // The three values are copied out during the call, so the record does not depend on how
        // long the designs behind the pointers live.
        std::vector<CardScript::Written> written;
        for (const CMExeEmb* design : designs)
            written.push_back({design->m_Header38, design->m_Header39, design->GetColorCount()});
        m_script.writes.push_back(written);
        // Reports 50 and then 100, which reaches the frame as two wait-dialog steps. The progress
        // is reported even when the scripted result is a failure.
        for (int step = 1; step <= 2; ++step)
            progress(context, step * 50);
        return m_script.write;
    }

private:
    CardScript& m_script;
};

// The window side's answer to the document's write-to-card request: the command itself.
class CCommandHost : public stitchdata::CRecordingDocServices {
public:
    // A new command object serves each request, so the returned flag speaks for this run alone and
    // not for an earlier one.
    BOOL RunWriteToCard(CardWriteDocument& document) override {
        CWriteToCardCommand command(document);
        command.OnWriteToCard();
        return command.m_bCardWritten;
    }
};

// Adds the scripted card to the command host. The base class without this override stands for a
// program that has no card writer.
class CCardHost : public CCommandHost {
public:
    std::unique_ptr<CardWriteSession> MakeCardWriteSession() override {
        // Counted when the session is made, before any check or write, so 0 sessions shows that
        // the command ended ahead of the card.
        ++script.sessions;
        return std::make_unique<CScriptedCardSession>(script);
    }
    CardScript script;
};

// Answers the message boxes by their buttons: the question (OK, Cancel) and the card's report
// (Retry, Cancel); records each box's text and type.
class CardAnswers {
public:
    // The installed answerer captures this object, so it must stay at its address while installed:
    // copying is deleted, and the destructor takes the answerer out again. By default the question
    // is accepted and a retry is declined.
    explicit CardAnswers(int question = IDOK, int retry = IDCANCEL) {
        SetMessageBoxAnswerer([this, question, retry](const CString& text, UINT type) {
            shown.emplace_back(text, type);
            // The type also carries icon and default-button bits; the mask leaves the button set
            // alone for the comparison.
            switch (type & MB_TYPEMASK) {
            case MB_OKCANCEL:
                return question;
            case MB_RETRYCANCEL:
                return retry;
            default:
                return IDOK;
            }
        });
    }
    ~CardAnswers() { SetMessageBoxAnswerer(nullptr); }
    CardAnswers(const CardAnswers&) = delete;
    CardAnswers& operator=(const CardAnswers&) = delete;
    std::vector<std::pair<CString, UINT>> shown;
};

class CardEnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    // Starts at -1, which is neither TRUE nor FALSE, so a command that no handler updates fails
    // the comparison in either direction.
    BOOL enabled = -1;
};

struct DocCardWrite : ::testing::Test {
    // The expected texts are read by id with AfxLoadString, so the resource library has to be the
    // current resource source before the first test. TearDownTestSuite hands that role back to the
    // program itself.
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    DocCardWrite() {
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        colData.SetDefaultColorNames();
        host.m_strInstallFolder = std::filesystem::path(SHAREDBASE_COLOR_DIR).parent_path().c_str();
        host.m_pDesignView = &view;
        // Both sets of services are in place before DeleteContents puts the document into its
        // empty state.
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
    }
    // The body runs before the members are destroyed, so the design is emptied while the services
    // and the host still exist.
    ~DocCardWrite() override { doc.DeleteContents(); }

    // Puts one stitch object into the design. Its mask is the bounding box of the stitches, and it
    // has to enter two lists: the object list and, through its elements, the sewing order.
    void AddStitches(const CSew& sew) {
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* one = new CEmbOne(doc.GetDesignServices(), sew, mask, 1);
        doc.m_ObjList.AddTail(one);
        one->AppendSewOrderElements(doc.m_SewOrderList);
    }
    // One straight row at height y in a single colour. Coordinates are tenths of a millimetre, so
    // 600 to 800 is 20 mm.
    static CSew Row(UINT color, int x0, int x1, int y) {
        return stitchdata::SewOf({{SewSegStitch, color, stitchdata::Line(x0, x1, y, 20)}});
    }
    // Sets the page. The first argument chooses between a standard page (0) and one of its own
    // size (1), for which width and height are given in millimetres.
    void Page(int custom, int sheet, int partial = 0, int width = 200, int height = 200) {
        doc.m_WrkSheet.SetSheet(custom, sheet, UserHoopInfo(), 0, width, height, partial, 10.0f, 7, 19);
    }
    // A standard page on the 100 x 100 mm hoop with two rows of stitches.
    void StandardDesign() {
        Page(0, 0);
        AddStitches(Row(kCardBlue, 600, 800, 700));
        AddStitches(Row(kCardRed, 600, 800, 900));
    }
    // A 160 x 160 mm page on the 100 x 100 mm hoop: four parts in two columns and rows, a row of
    // stitches in each.
    void DividedDesign() {
        Page(1, 0, 0, 160, 160);
        for (int i = 0; i < 4; ++i) {
            // Parts count row by row: i = 0 to 3 gives (300, 500), (1300, 500), (300, 1500) and
            // (1300, 1500). The rows of stitches are 200, 240, 280 and 320 long, so no two parts
            // hold the same stitches.
            const int x = i % 2 ? 1300 : 300, y = i / 2 ? 1500 : 500;
            AddStitches(Row(i % 2 ? kCardRed : kCardBlue, x, x + 200 + 40 * i, y));
        }
    }
    // Sends the update request through the document's own command routing, so the result also
    // depends on the command being reachable there, not just on its condition.
    BOOL Enabled() {
        CardEnableProbe probe;
        probe.m_nID = CWriteToCardCommand::CommandId;
        doc.OnCmdMsg(CWriteToCardCommand::CommandId, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled;
    }
    std::vector<UINT> FrameMessageIds() const {
        std::vector<UINT> ids;
        for (const auto& message : host.m_FrameMessages)
            ids.push_back(message.first);
        return ids;
    }

    // The order of these members matters: windowless is built from doc and colData, so both are
    // declared before it, and it is destroyed before them.
    CColData colData;
    CCardHost host;
    CWindowlessView view;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(DocCardWrite, EnabledOnlyForAQuietEditorWithADesignOnACardPageWithoutCutwork) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as their
        // argument.
        void (*change)(DocCardWrite&);
        BOOL enabled;
    };
    const Case cases[] = {
        {"ready", [](DocCardWrite&) {}, TRUE},
        {"no editing view", [](DocCardWrite& t) { t.host.m_pDesignView = nullptr; }, FALSE},
        {"during a tool drag", [](DocCardWrite& t) { t.host.m_bToolDragging = TRUE; }, FALSE},
        {"entering a punched outline", [](DocCardWrite& t) { t.host.m_bPunchDrawing = TRUE; }, FALSE},
        {"entering a curve", [](DocCardWrite& t) { t.host.m_bCurveDrawing = TRUE; }, FALSE},
        {"an empty design", [](DocCardWrite& t) { t.doc.DeleteContents(); }, FALSE},
        {"a standard page on hoop 19", [](DocCardWrite& t) { t.Page(0, 19); }, FALSE},
        {"a cutwork line",
         [](DocCardWrite& t) {
             CPoints points;
             for (const CPoint& p : {CPoint(100, 100), CPoint(400, 120), CPoint(250, 400)})
                 points.Add(p);
             auto* line = new CEmbLine(t.doc.GetDesignServices(), CRect(100, 100, 400, 400), points, FALSE);
             line->SetLineSew(TRUE, FALSE);
             // The kind is what makes this line cutwork; the stitch rows of the standard design
             // are still there, so the line alone has to disable the command.
             line->SetLineKind(LINE_CUT);
             t.doc.m_ObjList.AddTail(line);
             line->AppendSewOrderElements(t.doc.m_SewOrderList);
         },
         FALSE},
    };
    for (const Case& c : cases) {
        // Rebuilds the ready state for each case, so a change made by one case, such as the
        // missing view or the emptied design, does not reach the next.
        doc.DeleteContents();
        host.m_pDesignView = &view;
        host.m_bToolDragging = host.m_bPunchDrawing = host.m_bCurveDrawing = FALSE;
        StandardDesign();
        c.change(*this);
        EXPECT_EQ(Enabled(), c.enabled) << c.name;
    }
}

TEST_F(DocCardWrite, CancelOnTheQuestionWritesNothing) {
    StandardDesign();
    CardAnswers answers(IDCANCEL);
    EXPECT_FALSE(doc.WriteToCardWithResult());
    EXPECT_EQ(host.m_SimulationStops.size(), 1u) << "the simulation stops before the question";
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].first, AfxLoadString(653));
    // Together with the empty lists below: no session was made, no wait dialog was shown and the
    // main window was not repainted.
    EXPECT_EQ(host.script.sessions, 0);
    EXPECT_TRUE(host.script.writes.empty());
    EXPECT_TRUE(host.m_FrameMessages.empty());
    EXPECT_EQ(host.m_nMainWindowRepaints, 0);
}

TEST_F(DocCardWrite, ADividedDesignTooLargeOffersItsPartsAndWritesOnlyTheChosenOnes) {
    DividedDesign();
    // One scripted refusal: the whole design fails its check, which leads to the part selection.
    // The host has not been told to accept that selection yet, so the first run ends as cancelled.
    host.script.capacity = {CardResult::DoesNotFit};
    {
        // The block ends the first answerer before the second is made below; its destructor would
        // otherwise remove the later one.
        CardAnswers answers;
        EXPECT_FALSE(doc.WriteToCardWithResult()) << "the part selection was cancelled";
        ASSERT_EQ(host.m_PartOffers.size(), 1u);
        const auto& offer = host.m_PartOffers[0];
        EXPECT_EQ(offer.columns, 2);
        EXPECT_EQ(offer.rows, 2);
        EXPECT_EQ(offer.hoopSize, CSize(100, 100));
        EXPECT_EQ(offer.overlapTenths, 100);
        EXPECT_EQ(offer.parts, 4);
        // One state per part, all 1 when the selection opens.
        EXPECT_EQ(offer.states, (std::vector<BYTE>{1, 1, 1, 1}));
        EXPECT_TRUE(host.script.writes.empty());
        EXPECT_TRUE(host.m_FrameMessages.empty());
    }

    // The first run used up the scripted refusal, so it is set again; without it the whole design
    // would fit and no parts would be offered.
    host.script.capacity = {CardResult::DoesNotFit};
    host.m_bSelectPartsOK = TRUE;
    // Part numbers count from 0 and are given out of order on purpose of the check below: 3 and 1
    // must come out as 1 and 3.
    host.m_ChosenParts = {3, 1};
    CardAnswers answers;
    EXPECT_TRUE(doc.WriteToCardWithResult());
    ASSERT_EQ(host.script.writes.size(), 1u);
    const auto& written = host.script.writes[0];
    ASSERT_EQ(written.size(), 2u) << "the chosen parts only, in part order";
    // With two columns, part n lies in column n % 2 and row n / 2: part 1 is (1, 0) and part 3 is
    // (1, 1).
    EXPECT_EQ(std::make_pair(written[0].column, written[0].row), std::make_pair(1, 0));
    EXPECT_EQ(std::make_pair(written[1].column, written[1].row), std::make_pair(1, 1));
    // The count runs on over both runs: one check of the whole design in the cancelled run and one
    // in this run.
    EXPECT_EQ(host.script.checks, 2) << "the chosen parts are not checked again: the dialog did";
}

TEST_F(DocCardWrite, AStandardPageTooLargeReportsSixAndOffersRetry) {
    StandardDesign();
    // Two refusals, then the queue is empty and the third check succeeds, hence the three checks
    // below.
    host.script.capacity = {CardResult::DoesNotFit, CardResult::DoesNotFit};
    {
        CardAnswers answers(IDOK, IDRETRY);
        EXPECT_TRUE(doc.WriteToCardWithResult()) << "two Retries, then the card fits";
        EXPECT_EQ(host.script.checks, 3);
        // The question, the report twice, and the message that closes the successful write.
        ASSERT_EQ(answers.shown.size(), 4u);
        EXPECT_EQ(answers.shown[1].first, AfxLoadString(5305));
        EXPECT_EQ(answers.shown[1].second & MB_TYPEMASK, UINT(MB_RETRYCANCEL));
        EXPECT_TRUE(host.m_PartOffers.empty()) << "no part selection on a standard page";
    }
    host.script.capacity = {CardResult::DoesNotFit};
    // The first run's write is still recorded, so it is cleared before the run that must write
    // nothing.
    host.script.writes.clear();
    CardAnswers cancel(IDOK, IDCANCEL);
    EXPECT_FALSE(doc.WriteToCardWithResult());
    EXPECT_TRUE(host.script.writes.empty());
}

TEST_F(DocCardWrite, ASuccessfulWriteSetsTheFlagThatTheResultGives) {
    StandardDesign();
    CardAnswers answers;
    EXPECT_TRUE(doc.WriteToCardWithResult());
    EXPECT_EQ(doc.m_bCardWritten, 1);
    EXPECT_EQ(host.m_nMainWindowRepaints, 1);
    ASSERT_EQ(host.script.writes.size(), 1u);
    ASSERT_EQ(host.script.writes[0].size(), 1u);
    EXPECT_EQ(host.script.writes[0][0].colours, 2);
    // The two steps in the middle are the session's progress calls; index 2 is the second one and
    // carries 100.
    EXPECT_EQ(FrameMessageIds(), (std::vector<UINT>{FrameIds::MsgShowWaitDialog, FrameIds::MsgWaitDialogStep,
                                                    FrameIds::MsgWaitDialogStep, FrameIds::MsgHideWaitDialog}));
    EXPECT_EQ(host.m_FrameMessages[2].second, WPARAM(100));
    // One box before the write and one after it.
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1].first, AfxLoadString(651));

    // A failed write leaves the flag cleared, and the command alone never clears it.
    host.script.write = CardResult::NoCard;
    // Here the flag goes from 1 to 0, because asking for a result clears it before the command
    // runs.
    EXPECT_FALSE(doc.WriteToCardWithResult());
    EXPECT_EQ(doc.m_bCardWritten, 0);
    host.script.write = CardResult::Success;
    // The plain command sets the flag on success, and the failed write after it leaves the 1
    // standing, so the flag alone does not tell how the latest plain command ended.
    doc.OnWriteToCard();
    EXPECT_EQ(doc.m_bCardWritten, 1);
    host.script.write = CardResult::NoCard;
    doc.OnWriteToCard();
    EXPECT_EQ(doc.m_bCardWritten, 1);
}

TEST_F(DocCardWrite, WithoutACardWriterTheUserIsToldAndNothingIsWritten) {
    StandardDesign();
    // This host runs the same command but does not supply the scripted session.
    CCommandHost plain;
    plain.m_pDesignView = &view;
    doc.SetDocServices(plain);
    CardAnswers answers;
    EXPECT_FALSE(doc.WriteToCardWithResult());
    // The question still comes first; the missing writer is reported after it has been accepted,
    // and no wait dialog opens.
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1].first, AfxLoadString(5300));
    EXPECT_TRUE(plain.m_FrameMessages.empty());
    // plain is destroyed at the end of this body, before the fixture's destructor empties the
    // document, so the document must be back on the longer-lived host by then.
    doc.SetDocServices(host);
}

} // namespace
