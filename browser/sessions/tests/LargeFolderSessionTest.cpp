// A folder of 10,000 designs, copies of a dozen varied ones written by our DST and EXP writers,
// chosen in the tree: while the browser reads it, its window answers. The browser keeps its main
// window disabled while it reads (it has no ribbon; its menus take no click then), handles what
// waits for its windows meanwhile, and past a second shows its progress window, whose Cancel is
// clicked: the reading stops there and what was read by then is listed. The folder is read whole
// again afterwards.
#include "browser/sessions/VaultSession.h"

#include "browser/frame/MainFrame.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/tree/LeftView.h"
#include "browser/tests/VariedFolder.h"

#include "editor/ui/io/ProgressDlg.h"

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

using variedfolder::WriteVariedFolder;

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
