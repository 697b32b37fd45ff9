// A folder of 10,000 designs, copies of a dozen varied ones written by our DST and EXP writers,
// chosen in the tree: while the browser reads it, its window answers. The browser keeps its main
// window disabled while it reads (it has no ribbon; its menus take no click then), handles what
// waits for its windows meanwhile, and past a second shows its progress window, whose Cancel is
// clicked: the reading stops there and what was read by then is listed. The folder is read whole
// again afterwards.
#include "browser/sessions/VaultSession.h"

#include "browser/frame/MainFrame.h"
#include "browser/list/DesignListView.h"
#include "browser/tree/LeftView.h"

#include "editor/io/stitchfiles/DstFilter.h"
#include "editor/io/stitchfiles/ExpFilter.h"
#include "editor/io/stitchfiles/MorvSew.h"
#include "editor/io/ui/ProgressDlg.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/Ids.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kDesigns = 10000;

// A design of n stitches in `colours` threads, a fill-like walk of rows, as the DST or EXP writer
// writes it.
std::vector<BYTE> VariedDesign(int n, int colours, bool exp) {
    CMorvSew design;
    CSew sew;
    const int perColour = n / colours + 1;
    for (int c = 0; c < colours; ++c) {
        CPoints points;
        for (int i = 0; i < perColour; ++i) {
            const int row = i / 40, along = i % 40;
            points.Add(CPoint(100 + c * 40 + (row % 2 ? 39 - along : along) * 25, 100 + row * 4 + (i * 7) % 3));
        }
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(1 + c), points, 1));
    }
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        if (exp)
            CExpFilter().Export(ar, &design);
        else
            CDstFilter().Export(ar, &design);
        ar.Close();
    }
    std::vector<BYTE> bytes(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// count designs in the folder, copies of twelve varied ones in turn (300 to 20,000 stitches, one
// to eight threads).
void WriteVariedFolder(const fs::path& folder, int count) {
    struct Kind {
        int stitches, colours;
        bool exp;
    };
    const Kind kinds[] = {{300, 1, false},  {900, 2, true},    {1500, 3, false}, {2500, 1, true},
                          {4000, 4, false}, {6000, 5, true},   {8000, 2, false}, {10000, 6, true},
                          {12000, 8, false}, {15000, 3, true}, {18000, 7, false}, {20000, 4, true}};
    std::vector<std::vector<BYTE>> designs;
    for (const Kind& kind : kinds)
        designs.push_back(VariedDesign(kind.stitches, kind.colours, kind.exp));
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const size_t k = size_t(i) % designs.size();
        const fs::path name = folder / ("design" + std::to_string(i) + (kinds[k].exp ? ".exp" : ".dst"));
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(designs[k].data()), std::streamsize(designs[k].size()));
    }
}

// The browser's progress window while it shows.
CProgressDlg* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            if (auto* progress = dynamic_cast<CProgressDlg*>(WindowOfWidget(widget)))
                return progress;
    return nullptr;
}

class LargeFolderSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        m_designs = fs::path(S().DocumentsFolder()) / "Designs";
        WriteVariedFolder(m_designs / "Many", kDesigns);
    }
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }
    HTREEITEM DesignsItem() {
        return S().Tree()->FindChild(S().Tree()->FindChild(S().Tree()->HomeItem(), "Documents"), "Designs");
    }

    fs::path m_designs;
    std::unique_ptr<CVaultSession> m_pSession;
};

} // namespace

TEST_F(LargeFolderSession, TheProgressWindowAnswersWhileTenThousandDesignsAreRead) {
    ASSERT_TRUE(S().Start(m_designs.string() + "/"));
    const HTREEITEM many = S().Tree()->FindChild(DesignsItem(), "Many");
    ASSERT_NE(many, nullptr);

    // Once the progress window shows, the folder is being read: its Cancel is clicked there.
    struct Watch {
        bool watching = true, answeredBefore = false, cancelled = false, mainDisabled = false;
    };
    auto watch = std::make_shared<Watch>();
    std::function<void()> poll = [&, watch] {
        if (!watch->watching)
            return;
        CProgressDlg* progress = ShownProgress();
        if (!progress) {
            // The wait cursor: the reading has begun, and what waits is handled meanwhile.
            const QCursor* cursor = QApplication::overrideCursor();
            if (cursor && cursor->shape() == Qt::WaitCursor)
                watch->answeredBefore = true;
            QTimer::singleShot(5, qApp, poll);
            return;
        }
        watch->watching = false;
        watch->mainDisabled = S().Frame() && !S().Frame()->IsWindowEnabled();
        // The click is answered here, inside the reading's own loop, which goes on once it returns.
        S().ClickControl(*progress, IDCANCEL);
        watch->cancelled = true;
    };
    QTimer::singleShot(5, qApp, poll);
    S().Step("the folder of 10,000 designs chosen in the tree", [&] { S().ClickTreeItem(many); });
    watch->watching = false;

    EXPECT_TRUE(watch->answeredBefore) << "nothing was handled while the folder was read before the progress window showed";
    EXPECT_TRUE(watch->cancelled) << "no progress window showed while the folder was read";
    EXPECT_TRUE(watch->mainDisabled) << "the main window took input while the folder was read";
    S().Step("what was read by then is listed", [&] {
        const size_t rows = S().Rows().size();
        S().Check(ShownProgress() == nullptr, "the progress window stays");
        S().Check(rows < size_t(kDesigns), "all " + std::to_string(rows) + " designs were listed after the Cancel");
        S().Check(S().Frame()->IsWindowEnabled(), "the main window stays disabled after the Cancel");
    });
    S().Step("the folder chosen again is read whole", [&] {
        S().ClickTreeItem(DesignsItem());
        S().ClickTreeItem(S().Tree()->FindChild(DesignsItem(), "Many"));
        S().Check(S().Rows().size() == size_t(kDesigns), "the folder's designs: " + std::to_string(S().Rows().size()));
    });
    S().Stop();
}
