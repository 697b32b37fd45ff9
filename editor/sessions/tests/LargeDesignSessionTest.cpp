// A design of a million stitches opened through File > Open: while the editor reads it, a click
// on another ribbon tab is answered, the tab shown before the design has replaced the one on the
// screen, and the close box and Ctrl+N are held off; then the design is there whole. The file is
// written by the editor's own native writer. Saved again under another name, the design is more
// than the machines take: the editor asks, and Yes saves it without the machine data.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "stitch/model/Mask.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace largedesign {

using namespace filesteps;

// The question of a save whose design the machine data cannot hold: Yes saves without it.
constexpr UINT kTooLargeQuestion = 647;
// More needle points than the machine data holds (a million, the jumps between the objects among
// them): the design is saved without it.
constexpr int kObjects = 4800;
constexpr int kStitchesEach = 209;

// 4,800 stitch-data objects of 209 stitches each, zigzag columns in rows over the page, eighty
// objects a thread: 1,003,200 stitches, saved by the native writer.
// Empty when written, else what failed.
std::string WriteMillionStitchDesign(const std::string& colorFolder, const std::string& path) {
    CColData colData;
    int error = 0;
    if (!colData.InitColorDB(CString(colorFolder.c_str()), error))
        return "no colour charts in " + colorFolder;
    CWindowlessDocServices host;
    host.m_Answers[kTooLargeQuestion] = IDYES;
    CHoopdeskDoc doc;
    CWindowlessServices services{doc, 1033, colData, nullptr};
    doc.SetDocServices(host);
    doc.SetDesignServices(services.Services());
    doc.DeleteContents();
    doc.m_WrkSheet.SetSheet(0, 18, UserHoopInfo(), 0, 200, 200, 7, 10.0f, 7, 19);
    const CRect page = doc.m_WrkSheet.GetSheetRect();
    for (int i = 0; i < kObjects; ++i) {
        const int place = i / 10, row = place / 24, column = place % 24;
        const int x0 = page.left + 40 + column * (page.Width() - 80) / 24 + (i % 10) * 2;
        const int y0 = page.top + 40 + row * (page.Height() - 80) / 20 + (i % 10) * 3;
        CPoints points;
        for (int k = 0; k < kStitchesEach; ++k)
            points.Add(CPoint(x0 + (k % 2) * 30, y0 + k / 2));
        CSew sew;
        sew.Add(CSewSeg(SewSegStitch, UINT(105 + (i / 80) % 60), points, 1));
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* one = new CEmbOne(services.Services(), sew, mask, 1);
        doc.m_ObjList.AddTail(one);
        one->AppendSewOrderElements(doc.m_SewOrderList);
    }
    // no user path: the session's file is made by the editor's own writer on a document of its own, not the program's
    const BOOL saved = doc.OnSaveDocument(path.c_str());
    doc.DeleteContents();
    if (saved && std::filesystem::exists(path))
        return std::string();
    return host.m_Messages.empty() ? "the save failed" : "the save failed with message " + std::to_string(host.m_Messages.back().id);
}

bool WaitCursorShows() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

class LargeDesignSession : public EditorSessionTest {};

TEST_F(LargeDesignSession, ARibbonTabAnswersWhileAMillionStitchDesignOpens) {
    CString install;
    ASSERT_TRUE(S().App()->GetInstallFolder(install));
    const std::string path = S().DocumentsFolder() + "/million.pes";
    std::filesystem::create_directories(S().DocumentsFolder());
    ASSERT_EQ(WriteMillionStitchDesign(std::string(install.GetString()) + "/color", path), "");

    CMFCRibbonBar& ribbon = S().Frame()->GetRibbonBar();
    CMFCRibbonCategory* before = ribbon.GetActiveCategory();
    ASSERT_NE(before, nullptr);
    CMFCRibbonCategory* other = nullptr;
    for (int i = 0; i < ribbon.GetCategoryCount() && !other; ++i)
        if (CMFCRibbonCategory* category = ribbon.GetCategory(i); category && category != before && category->IsVisible())
            other = category;
    ASSERT_NE(other, nullptr);
    const int objectsBefore = S().ObjectCount();

    // Once the wait cursor shows, the design is being read: the other tab is clicked there.
    struct Watch {
        bool watching = true, clicked = false, shownWhileReading = false, heldOff = false;
    };
    auto watch = std::make_shared<Watch>();
    std::function<void()> poll = [&, watch] {
        if (!watch->watching)
            return;
        if (!WaitCursorShows()) {
            QTimer::singleShot(5, qApp, poll);
            return;
        }
        watch->watching = false;
        watch->clicked = true;
        CMFCRibbonTab& tab = other->GetTab();
        S().Click(tab.GetParentWnd(), tab.GetRect().CenterPoint());
        S().WaitUntil("the clicked tab is shown", [&] { return ribbon.GetActiveCategory() == other; }, 5000);
        watch->shownWhileReading = ribbon.GetActiveCategory() == other && WaitCursorShows() &&
                                   S().ObjectCount() == objectsBefore;
        // The design the close box and New would act on is about to go: both are held off.
        S().CloseBox(S().Frame());
        S().KeyToFocus('N', MK_CONTROL);
        watch->heldOff = !S().HasEnded() && WaitCursorShows();
    };
    QTimer::singleShot(5, qApp, poll);
    S().Step("File > Open the design of a million stitches", [&] { OpenThroughDialog(S(), path); });
    watch->watching = false;

    EXPECT_TRUE(watch->clicked) << "the editor let no input through while it read the design";
    EXPECT_TRUE(watch->shownWhileReading) << "the tab was not shown while the design was read";
    EXPECT_TRUE(watch->heldOff) << "the close box or Ctrl+N acted while the design was read";
    ASSERT_FALSE(S().HasEnded()) << "the close box ended the editor in the middle of the read";
    S().Step("the design is there whole", [&] {
        S().Check(S().ObjectCount() == kObjects, "the design's objects: " + std::to_string(S().ObjectCount()));
        S().Check(ribbon.GetActiveCategory() == other, "the clicked tab stays in front");
        S().Check(!WaitCursorShows(), "the wait cursor stays after the open");
    });
    const std::string again = S().DocumentsFolder() + "/million-again.pes";
    S().Step("Save As: asked whether to save without the machine data, Yes", [&] {
        S().AnswerMessage("Save it without the machine data", IDYES);
        S().TakeMessages();
        SaveAsThroughDialog(S(), 0, again);
        const std::vector<std::string> said = S().TakeMessages();
        S().Check(std::any_of(said.begin(), said.end(),
                              [](const std::string& text) { return text.find("machine data") != std::string::npos; }),
                  "the editor did not ask about the machine data");
        std::error_code error;
        S().Check(std::filesystem::file_size(again, error) > 1'000'000, "the design was not saved");
    });
    S().Stop();
}

} // namespace largedesign
