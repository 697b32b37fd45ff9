// The tracing program's hand-off against a fake tracing program: another end of the programs'
// channel on a thread of its own, serving the tracing program's class in a runtime folder of the
// test's own, answering the size and data requests as the tracing program does and recording
// what it was sent. And the design browser's path, refused unless it names a regular design file.
#include "DocImportSupport.h"

#include "editor/ui/view/tests/EditStepFixture.h"
#include "editor/ui/document/WindowHandOffChannel.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"

#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/top/Othc.h"
#include "tracer/stitches/DesignHandOff.h"
#include "tracer/stitches/DesignStitches.h"
#include "charts/EmbThreadColArray.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/os/talk/TalkEndpoint.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;

// Plays both ends of the import from the tracing program. The document sends its size and data
// requests to a fake peer on another thread, whose answers come back to a relay window standing as
// the application's main window, and the relay passes them into the document while it waits. The
// peer records the requests, so the tests can check their order and the release that ends each
// exchange, failed ones included. The runtime folder must be set before the peer starts, and the
// relay must be in place before an import. The last test leaves the channel aside and imports from
// paths.
const UINT g_handOffTestSetSize = RegisterWindowMessage("WM_USER_VELDORA_SETSIZE");
const UINT g_handOffTestSetHandle = RegisterWindowMessage("WM_USER_VELDORA_SETHANDLE");

// The main frame's part: the tracing program's answers reach the document only while it waits
// for that program.
class HandOffRelayWnd : public CWnd {
public:
    // Not owned, and null until the fixture sets it. Both handlers test it first.
    CHoopdeskDoc* m_pDoc = nullptr;
    LRESULT OnSetSize(WPARAM sender, LPARAM size) {
        // Takes a size from the awaited program alone. The width is in the low word and the height
        // in the high word; an answer from any other sender is dropped, yet still answered with 1.
        if (m_pDoc && m_pDoc->GetAwaitedSender() && reinterpret_cast<HWND>(sender) == m_pDoc->GetAwaitedSender())
            m_pDoc->SetSharedMemorySize(LOWORD(size), HIWORD(size));
        return 1;
    }
    LRESULT OnSetHandle(WPARAM wParam, LPARAM) {
        // The handler owns the block it receives. It copies the bytes out and frees the block on
        // every path, also when the document is not waiting or the lock fails.
        const auto block = reinterpret_cast<HGLOBAL>(wParam);
        Bytes bytes;
        if (const auto* data = static_cast<const BYTE*>(GlobalLock(block))) {
            bytes.assign(data, data + GlobalSize(block));
            GlobalUnlock(block);
        }
        GlobalFree(block);
        // wParam carries the block here, so there is no sender to compare and the test is only
        // that the document waits. The pointer handed over is into a local copy and ends with this
        // call.
        if (m_pDoc && m_pDoc->GetAwaitedSender())
            m_pDoc->SetSharedMemoryData(bytes.data(), bytes.size());
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HandOffRelayWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_handOffTestSetSize, &HandOffRelayWnd::OnSetSize)
    ON_REGISTERED_MESSAGE(g_handOffTestSetHandle, &HandOffRelayWnd::OnSetHandle)
END_MESSAGE_MAP()

// The tracing program as the editor meets it: it answers a size request by sending the size
// back, a data request by sending the block back, and records every request.
class FakeTracer {
public:
    // The defaults describe a program that announces 600 x 400 and reports success, but has no
    // block to send.
    struct Script {
        int width = 600;
        int height = 400;
        // The size a second size request reports (the program had no data).
        std::optional<std::pair<int, int>> laterSize;
        // What the request itself returns, apart from the answer sent back. With 0 the document
        // reports 753 even though a good size has arrived.
        std::int64_t sizeResult = 1;
        std::int64_t dataResult = 1;
        // While this is empty, a data request is answered with its result alone and no block
        // follows.
        Bytes block;
    };
    struct Request {
        std::string name;
        std::int64_t lParam;
    };

    // The thread has to run before the first Run, which waits for its event loop. The endpoint is
    // created and starts serving on that thread, and since Run blocks, Serving() holds the final
    // answer once the constructor returns.
    explicit FakeTracer(Script script) : m_Script(std::move(script)) {
        m_Thread.start();
        m_Context.moveToThread(&m_Thread);
        Run([this] {
            TalkEndpoint::Handlers handlers;
            handlers.sent = [this](TalkPeer from, TalkMessage&& message) -> std::int64_t {
                // Registered names are one whatever their case; the channel carries one spelling.
                for (char& c : message.name)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                {
                    // The tests read the list from their own thread, hence the lock. The request
                    // is recorded before it is answered, so it is there by the time the document's
                    // call returns.
                    std::lock_guard<std::mutex> guard(m_Lock);
                    m_Requests.push_back({message.name, message.lParam});
                }
                if (message.name == "WM_USER_VELDORA_GETSIZE") {
                    // The first request gets width and height. Later ones get laterSize if the
                    // script sets it, and otherwise the same size again.
                    const auto size = m_bAskedSize && m_Script.laterSize ? *m_Script.laterSize
                                                                       : std::make_pair(m_Script.width, m_Script.height);
                    m_bAskedSize = true;
                    TalkMessage answer;
                    answer.name = "WM_USER_VELDORA_SETSIZE";
                    answer.flags = kTalkSenderWindow;
                    answer.wParam = 4;
                    // Packs the size as the relay unpacks it: 600 x 400 becomes 400 * 65536 + 600
                    // = 26215000.
                    answer.lParam = std::int64_t((size.first & 0xFFFF) | ((size.second & 0xFFFF) << 16));
                    // The answer goes out before the handler returns, so the size precedes the
                    // request's own result.
                    m_Endpoint->Send(from, answer, 5s);
                    return m_Script.sizeResult;
                }
                if (message.name == "WM_USER_VELDORA_GETHANDLE") {
                    if (!m_Script.block.empty()) {
                        TalkMessage answer;
                        answer.name = "WM_USER_VELDORA_SETHANDLE";
                        answer.flags = kTalkBlock;
                        answer.payload.assign(m_Script.block.begin(), m_Script.block.end());
                        m_Endpoint->Send(from, answer, 5s);
                    }
                    return m_Script.dataResult;
                }
                // The release needs no answer beyond this result; its place in the record is what
                // the tests look at.
                return 1;
            };
            m_Endpoint = std::make_unique<TalkEndpoint>(std::move(handlers));
            m_Claim = m_Endpoint->Serve(CHoopdeskDoc::kTraceforgeClass, true);
        });
    }
    // The endpoint is destroyed on the thread that made it, which needs the event loop still
    // running. Only then is the thread stopped and waited for, because a QThread must not be
    // destroyed while it runs.
    ~FakeTracer() {
        Run([this] { m_Endpoint.reset(); });
        m_Thread.quit();
        m_Thread.wait();
    }
    FakeTracer(const FakeTracer&) = delete;
    FakeTracer& operator=(const FakeTracer&) = delete;

    bool Serving() const { return m_Claim == TalkEndpoint::Claim::Serving; }
    std::vector<Request> Requests() {
        // Returns a copy made under the lock, so a caller can walk it while further requests come
        // in.
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Requests;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Request& r : Requests())
            names.push_back(r.name);
        return names;
    }

private:
    void Run(const std::function<void()>& action) {
        // Blocks until the action has run on the peer's thread. Called from that thread itself it
        // would wait for itself for ever.
        QMetaObject::invokeMethod(&m_Context, action, Qt::BlockingQueuedConnection);
    }

    Script m_Script;
    QThread m_Thread;
    QObject m_Context;
    std::unique_ptr<TalkEndpoint> m_Endpoint;
    // Stays Failed until Serve has answered, so a peer that never got to serve does not pass for a
    // serving one.
    TalkEndpoint::Claim m_Claim = TalkEndpoint::Claim::Failed;
    bool m_bAskedSize = false;
    std::mutex m_Lock;
    std::vector<Request> m_Requests;
};

// The exchange that ends after the size: no data is asked for, but the release is still sent.
const std::vector<std::string> kSizeThenRelease{"WM_USER_VELDORA_GETSIZE", "WM_USER_VELDORA_DELSHAREDMEM"};
const std::vector<std::string> kWholeHandOff{"WM_USER_VELDORA_GETSIZE", "WM_USER_VELDORA_GETHANDLE",
                                             "WM_USER_VELDORA_DELSHAREDMEM"};

// Joins the document, the relay window and the fake peer for one test. The environment variable
// and the application's main window are shared by the whole process, so both are saved in SetUp
// and put back in TearDown.
class DocHandOff : public EditStepFixture {
protected:
    static constexpr UINT kThread = 110;

    void SetUp() override {
        EditStepFixture::SetUp();
        ASSERT_TRUE(m_Runtime.isValid());
        // The value is copied at once, because the setenv below may invalidate the pointer. An
        // empty optional records that the variable was not set, so that TearDown removes it
        // instead of leaving it empty.
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        m_PreviousRuntime = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("XDG_RUNTIME_DIR", m_Runtime.path().toLocal8Bit().constData(), 1);
        int error = 0;
        app.m_ColData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        app.m_ColData.SetDefaultColorNames();
        Host().m_pDesignView = view;
        Host().m_pHandOffChannel = &m_Channel;
        m_Relay.m_pDoc = doc.get();
        ASSERT_TRUE(m_Relay.CreateEx(0, nullptr, "hand-off test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0));
        // The answers go to the application's main window, as they go to the editor's frame.
        if (!AfxGetApp())
            m_pApp = std::make_unique<CWinApp>("DocHandOffTest");
        // An application that already exists keeps its main window only on loan here: the old
        // pointer is needed again in TearDown.
        m_pPreviousMain = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = &m_Relay;
    }
    void TearDown() override {
        // The peer goes first, while the relay it answers to still exists. The main window is put
        // back before the relay is destroyed, so the application never points at a dead window,
        // and the application made here goes after its last use.
        m_pTracer.reset();
        AfxGetApp()->m_pMainWnd = m_pPreviousMain;
        m_Relay.DestroyWindow();
        m_pApp.reset();
        if (m_PreviousRuntime)
            ::setenv("XDG_RUNTIME_DIR", m_PreviousRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EditStepFixture::TearDown();
    }

    CWindowlessDocServices& Host() { return dynamic_cast<CWindowlessDocServices&>(doc->DocServices()); }

    FakeTracer& StartTracer(FakeTracer::Script script) {
        // The new peer is built before the old one is released. A test that starts several must
        // reset m_pTracer between them, or two would claim the same class at once. The returned
        // reference ends with that reset.
        m_pTracer = std::make_unique<FakeTracer>(std::move(script));
        EXPECT_TRUE(m_pTracer->Serving());
        return *m_pTracer;
    }

    // The block as the tracing program writes it.
    Bytes Block(const CSew& stitches) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            doc->WriteHandOffBlock(ar, stitches);
            // Closing flushes the archive's buffer into the file. Before that the length taken
            // below could be too short.
            ar.Close();
        }
        // Writing goes through the document's own thread list, which is emptied again so that the
        // import does not start with entries from here.
        doc->ClearThreadList();
        Bytes bytes(size_t(file.GetLength()));
        // The position is at the end after writing, so a read without this would get no bytes.
        file.SeekToBegin();
        file.Read(bytes.data(), UINT(bytes.size()));
        return bytes;
    }
    // A run of stitches 60 wide and 20 high from (x, y), after a feed there when asked.
    static CSew Run(int x, int y, SewSegType type = SewSegStitch) {
        CPoints points;
        for (const CPoint& p : {CPoint(x, y), CPoint(x + 30, y + 20), CPoint(x + 60, y)})
            points.Add(p);
        CSew sew;
        sew.Add(CSewSeg(type, kThread, points, 1));
        return sew;
    }
    CEmbOne* OnlyObject() {
        const auto objects = ObjectList();
        // Null both for any count but one and for an object of another type, so one check in the
        // test covers the two.
        return objects.size() == 1 ? dynamic_cast<CEmbOne*>(objects.front()) : nullptr;
    }
    // Whole-number division: the box (1000, 2000, 1060, 2020) gives (1030, 2010), while an odd sum
    // loses half a unit.
    static CPoint Centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    QTemporaryDir m_Runtime;
    std::optional<std::string> m_PreviousRuntime;
    HandOffRelayWnd m_Relay;
    CWindowHandOffChannel m_Channel;
    CWnd* m_pPreviousMain = nullptr;
    std::unique_ptr<CWinApp> m_pApp;
    std::unique_ptr<FakeTracer> m_pTracer;
};

TEST_F(DocHandOff, WithoutTheTracingProgramNothingIsSent) {
    // No peer was started, and the runtime folder is the test's own, so a tracing program running
    // on the machine is not found either.
    doc->OnImportFromTraceforge();
    EXPECT_EQ(Host().MessageIds(), std::vector<UINT>{753});
    EXPECT_TRUE(Host().m_ImportSizeOffers.empty());
    EXPECT_TRUE(ObjectList().empty());
    EXPECT_EQ(doc->GetAwaitedSender(), nullptr);
}

TEST_F(DocHandOff, SizesWithoutADesignEndBeforeTheDialogAndRelease) {
    struct Case {
        int width, height;
        std::int64_t result;
        UINT message;
    };
    // 65535 in either direction gives 640 and an empty size gives 752. The last case has a good
    // size but a failed request, and the failure decides: 753.
    for (const Case& c : {Case{65535, 200, 1, 640}, Case{200, 65535, 1, 640}, Case{0, 0, 1, 752}, Case{600, 400, 0, 753}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FakeTracer::Script script;
        script.width = c.width;
        script.height = c.height;
        script.sizeResult = c.result;
        FakeTracer& tracer = StartTracer(script);
        Host().m_Messages.clear();
        doc->OnImportFromTraceforge();
        EXPECT_EQ(Host().MessageIds(), std::vector<UINT>{c.message});
        EXPECT_TRUE(Host().m_ImportSizeOffers.empty());
        EXPECT_EQ(tracer.Names(), kSizeThenRelease);
        EXPECT_TRUE(ObjectList().empty());
        // The wait depth is back at zero, so each wait begun was ended on these early ways out
        // too.
        EXPECT_EQ(Host().m_nWaitDepth, 0);
        m_pTracer.reset();
    }
}

TEST_F(DocHandOff, AtFullSizeTheAnnouncedSizeGoesBackAndTheDesignLandsOnThePageCentre) {
    FakeTracer::Script script;
    script.width = 600;
    script.height = 400;
    // Starts away from the origin, so that the object reaches the page centre only if the import
    // moves it there.
    script.block = Block(Run(1000, 2000));
    FakeTracer& tracer = StartTracer(script);
    doc->OnImportFromTraceforge();

    EXPECT_EQ(Host().m_ImportSizeOffers, (std::vector<std::pair<int, int>>{{600, 400}}));
    const auto requests = tracer.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].name, "WM_USER_VELDORA_GETHANDLE");
    EXPECT_EQ(requests[1].lParam, 600 | (400 << 16));
    EXPECT_EQ(requests[2].name, "WM_USER_VELDORA_DELSHAREDMEM");
    EXPECT_TRUE(Host().m_Messages.empty());

    CEmbOne* object = OnlyObject();
    ASSERT_NE(object, nullptr);
    // The stitches' box, 60 by 20 from (1000, 2000), moved with its centre onto the page's.
    const CPoint page = Centre(doc->m_WrkSheet.GetSheetRect());
    // Half of 60 and half of 20 on each side of the centre. The announced 600 x 400 does not
    // stretch the object: its size comes from the stitches in the block.
    EXPECT_EQ(*object->GetShapeRect(), CRect(page.x - 30, page.y - 10, page.x + 30, page.y + 10));
    EXPECT_EQ(object->GetPartColor(0), kThread);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
    EXPECT_EQ(Host().m_nBackToSelects, 1);
    EXPECT_EQ(Host().m_nWaitDepth, 0);
    EXPECT_EQ(doc->m_hSharedMemory, nullptr);
    // With no awaited sender the relay drops whatever arrives after the import.
    EXPECT_EQ(doc->GetAwaitedSender(), nullptr);
}

// The tracing program's own block of a traced design: the editor reads its stitches and threads
// back as one stitch object.
TEST_F(DocHandOff, TheTracingProgramsDesignArrivesWithItsStitchesAndThreads) {
    // Keeps a reference to the colour data, which has to outlive the program object.
    struct TracerProgram : CSilentTraceProgram {
        explicit TracerProgram(const CColData& colours) : m_design(colours) {}
        const CColData& GetColData() const override { return m_design; }
        const CColData& m_design;
    } program(app.m_ColData);
    CPageGeometry page;
    CTraceProgress progress(program);
    COthc engine(program, page, progress);
    AreaItem* area = engine.NewAreaItem();
    area->points = std::make_unique<ItemPoints>(ItemPoints{{1000, 1000}, {1400, 1000}, {1400, 1300}, {1000, 1300}});
    CGeocore::NormaliseAreaFrame(area);
    // The tracing program's colours count from one lower than the editor's threads: 109 here
    // arrives as 110, and the line's 114 below arrives as 115.
    area->regionColour = int(kThread) - 1;
    area->regionSew.regionKind = TRACE_REGION_FILL;
    LineItem* line = engine.NewLineItem();
    line->points = std::make_unique<ItemPoints>(ItemPoints{{1000, 1400}, {1400, 1400}});
    CGeocore::NormaliseLineFrame(line);
    line->colour = int(kThread) + 4;
    line->lineSew.kind = TRACE_LINE_RUN;
    // The area is entered before the line, and the colours expected at the end follow that order.
    engine.CurrentStep().AppendEntry(0, 0, area, nullptr, 0, nullptr);
    engine.CurrentStep().AppendEntry(0, 0, line, nullptr, 0, nullptr);
    CDesignStitches stitches(engine);
    CRect extent;
    ASSERT_EQ(DesignHandOff::GetDesignExtent(stitches, extent), 1);
    // Built with the same 500 as the block below, so that the two stitch counts can be compared.
    const CSew traced = *stitches.BuildDesignSew(500, nullptr);
    CMemFile file;
    CEmbThreadColArray handOff;
    {
        CArchive ar(&file, CArchive::store, 4096);
        ASSERT_EQ(DesignHandOff::WriteDesignForHoopdesk(stitches, ar, 500, app.m_ColData, handOff), 1);
        ar.Close();
    }
    FakeTracer::Script script;
    script.width = extent.Width();
    script.height = extent.Height();
    script.block.resize(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(script.block.data(), UINT(script.block.size()));
    StartTracer(script);
    doc->OnImportFromTraceforge();

    CEmbOne* object = OnlyObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetSew()->GetStitchCount(), traced.GetStitchCount());
    EXPECT_EQ(object->GetPartColor(0), kThread);
    // Neighbouring segments of one colour are taken together: 110, 110, 115 becomes 110, 115. A
    // colour that came back later would be listed again.
    std::vector<UINT> colours;
    for (int i = 0; i < object->GetSew()->GetSize(); ++i)
        if (colours.empty() || colours.back() != object->GetSew()->GetAt(i).GetColor())
            colours.push_back(object->GetSew()->GetAt(i).GetColor());
    EXPECT_EQ(colours, (std::vector<UINT>{kThread, kThread + 5}));
}

TEST_F(DocHandOff, TheChosenPercentageScalesTheRequestedSize) {
    FakeTracer::Script script;
    script.width = 601;
    script.height = 399;
    script.block = Block(Run(0, 0));
    FakeTracer& tracer = StartTracer(script);
    Host().m_nImportSizePercent = 50;
    doc->OnImportFromTraceforge();
    const auto requests = tracer.Requests();
    ASSERT_GE(requests.size(), 2u);
    // Half of 601 and of 399 is 300.5 and 199.5; both are cut down, not rounded, to 300 and 199.
    EXPECT_EQ(requests[1].lParam, 300 | (199 << 16));
}

TEST_F(DocHandOff, TheRotateChoiceTurnsTheObjectAboutItsOwnCentre) {
    FakeTracer::Script script;
    script.block = Block(Run(0, 0));
    StartTracer(script);
    Host().m_nImportSizeTurned = 1;
    doc->OnImportFromTraceforge();
    CEmbOne* object = OnlyObject();
    ASSERT_NE(object, nullptr);
    const CRect shape = *object->GetShapeRect();
    // Upright 60 wide and 20 high; turned a quarter, about the centre it had on the page.
    EXPECT_NEAR(shape.Width(), 20, 1);
    // The tolerance of 1 leaves room for turned points that are rounded to whole units.
    EXPECT_NEAR(shape.Height(), 60, 1);
    const CPoint page = Centre(doc->m_WrkSheet.GetSheetRect());
    EXPECT_NEAR(Centre(shape).x, page.x, 1);
    EXPECT_NEAR(Centre(shape).y, page.y, 1);
}

TEST_F(DocHandOff, ABlockOfFeedsOnlyAddsNothingAndStillReleases) {
    FakeTracer::Script script;
    // The block is whole and readable but holds no stitches, so the exchange runs to its end
    // without an object, an undo step or a message.
    script.block = Block(Run(0, 0, SewSegFeed));
    FakeTracer& tracer = StartTracer(script);
    doc->OnImportFromTraceforge();
    EXPECT_TRUE(ObjectList().empty());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(tracer.Names(), kWholeHandOff);
    EXPECT_TRUE(Host().m_Messages.empty());
}

TEST_F(DocHandOff, WithoutDataTheProgramsSizeNowTellsWhy) {
    struct Case {
        std::pair<int, int> later;
        UINT message;
    };
    // Neither script has a block, so the document asks for the size a second time. An empty size
    // now gives 752; a size that is still good gives 640.
    for (const Case& c : {Case{{0, 0}, 752}, Case{{600, 400}, 640}}) {
        SCOPED_TRACE(c.message);
        FakeTracer::Script script;
        script.laterSize = c.later;
        FakeTracer& tracer = StartTracer(script);
        Host().m_Messages.clear();
        doc->OnImportFromTraceforge();
        EXPECT_EQ(Host().MessageIds(), std::vector<UINT>{c.message});
        EXPECT_EQ(tracer.Names(), (std::vector<std::string>{"WM_USER_VELDORA_GETSIZE", "WM_USER_VELDORA_GETHANDLE",
                                                            "WM_USER_VELDORA_GETSIZE", "WM_USER_VELDORA_DELSHAREDMEM"}));
        // The announced size is put back.
        EXPECT_EQ(doc->m_nSharedWidth, 600);
        EXPECT_EQ(doc->m_nSharedHeight, 400);
        m_pTracer.reset();
    }
}

TEST_F(DocHandOff, AFailedDataRequestOrACancelledDialogStillReleases) {
    {
        FakeTracer::Script script;
        // The request itself fails, so 753 is reported at once and the size is not asked for
        // again.
        script.dataResult = 0;
        FakeTracer& tracer = StartTracer(script);
        doc->OnImportFromTraceforge();
        EXPECT_EQ(Host().MessageIds(), std::vector<UINT>{753});
        EXPECT_EQ(tracer.Names(), kWholeHandOff);
        m_pTracer.reset();
    }
    Host().m_Messages.clear();
    // The size has already been fetched when the dialog is cancelled, so the release is due
    // although no data was requested. Cancelling is no error and gives no message.
    Host().m_bImportSizeOK = FALSE;
    FakeTracer& tracer = StartTracer(FakeTracer::Script{});
    doc->OnImportFromTraceforge();
    EXPECT_TRUE(Host().m_Messages.empty());
    EXPECT_EQ(tracer.Names(), kSizeThenRelease);
    EXPECT_TRUE(ObjectList().empty());
}

TEST_F(DocHandOff, ADamagedBlockAddsNothingAndStillReleases) {
    Bytes block = Block(Run(0, 0));
    // Three bytes short, so the reader runs out of data before the block is complete.
    block.resize(block.size() - 3);
    FakeTracer::Script script;
    script.block = block;
    FakeTracer& tracer = StartTracer(script);
    // Counted after the peer has started, so a difference at the end can only come from the
    // import.
    const size_t live = GlobalBlocks::LiveCount();
    // The exception leaves the import, but the release, the end of the wait and the freeing of the
    // blocks must all have happened on the way out.
    EXPECT_THROW(doc->OnImportFromTraceforge(), CArchiveException);
    EXPECT_TRUE(ObjectList().empty());
    EXPECT_EQ(tracer.Names(), kWholeHandOff);
    EXPECT_EQ(Host().m_nWaitDepth, 0);
    EXPECT_EQ(GlobalBlocks::LiveCount(), live);
}

TEST_F(DocHandOff, TheBrowsersPathMustNameARegularDesignFile) {
    const std::string dir = m_Runtime.path().toStdString();
    const std::string fifo = dir + "/pipe.dst";
    // The name ends like a design file, so only the file's type can rule it out. Opening a pipe
    // for reading waits for a writer, and the test would hang if the path were opened before its
    // type is checked.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir + "/folder.pes";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string text = dir + "/notes.txt";
    // The temporary stream closes the file at the end of the statement, so its text is on disk
    // before the import looks at it.
    std::ofstream(text) << "text";
    // A real design, so that the accepted path is imported all the way.
    const std::string design = dir + "/rose.Dst";
    CDstFilter dst;
    ASSERT_TRUE(ExportStitchFile(dst, design.c_str(), docimport::BoxedDesign(docimport::RowStitches(20, 0, 200, 0))));
    // A design file of a readable kind that its reader refuses: told, and nothing imported.
    const std::string cut = dir + "/cut.dst";
    std::ofstream(cut) << "LA:cut";
    struct Case {
        std::string path;
        BOOL imported;
    };
    // The good design comes last. Objects are not cleared between cases, so the final count of one
    // also shows that none of the refused paths left anything behind.
    for (const Case& c : {Case{fifo, FALSE}, Case{folder, FALSE}, Case{text, FALSE}, Case{dir + "/missing.dst", FALSE},
                          Case{"", FALSE}, Case{cut, FALSE}, Case{design, TRUE}}) {
        SCOPED_TRACE(c.path);
        Host().m_Reports.clear();
        EXPECT_EQ(doc->ImportFileFromPath(c.path.c_str()), c.imported);
        // A refused path is reported exactly once, and an accepted one not at all.
        ASSERT_EQ(Host().m_Reports.size(), c.imported ? 0u : 1u);
        if (!c.imported) {
            EXPECT_EQ(Host().m_Reports[0].defaultPromptId, AFX_IDP_FAILED_TO_OPEN_DOC);
        }
    }
    EXPECT_EQ(ObjectList().size(), 1u);
}

} // namespace
