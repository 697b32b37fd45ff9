// The view's work-sheet printing: the job's pages from the stitch data, the printed-part
// selector around a job, every page painted into a printing memory context with nothing of the
// painters left selected, and the realistic page images kept per page parity.
#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Sew.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/printing/PrintInfo.h"

#include <vector>

namespace {

// Answers the view's questions about printing from one public settings struct. A test edits a
// field, and the next call sees it, whichever of the getters is used.
class CPrintingViewFrame : public CRecordingViewFrame {
public:
    CPrintSettings settings;
    CPrintSettings GetPrintSettings() override { return settings; }
    int GetPrintType() override { return settings.nType; }
    int GetPrintActualSize() override { return settings.bActualSize; }
    int GetPrintImage() override { return settings.bImage; }
};

// Counts the document's stitch drawings.
class CPrintCountingServices : public CWindowlessDocServices {
public:
    // Counts the request, then passes it on unchanged. The difference between two readings of the
    // counter tells a page that was drawn from one copied out of a kept image.
    CStitchDrawOptions GetStitchDrawOptions(BOOL printing) override {
        ++draws;
        return CWindowlessDocServices::GetStitchDrawOptions(printing);
    }
    int draws = 0;
};

class ViewPrinting : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        view->SetViewFrame(&printFrame);
        doc->SetDocServices(services);
    }
    void TearDown() override {
        // Undoes SetUp before the base teardown, so requests made while the fixture closes go to
        // the plain services and the base frame.
        doc->SetDocServices(idle);
        view->SetViewFrame(&frame);
        ViewFixture::TearDown();
    }

    // A stitch-data object of `colors` colour blocks about the page centre.
    void AddColours(int colors) {
        CSew sew;
        // Block i covers y from 950 + i to 1000 + i. The colour numbers alternate between 20 and
        // 21, so neighbouring blocks always differ: three blocks give 20, 21, 20.
        for (int i = 0; i < colors; ++i) {
            CPoints points;
            points.Add(CPoint(950, 950 + i));
            points.Add(CPoint(1050, 950 + i));
            points.Add(CPoint(1050, 1000 + i));
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, i % 2 ? 21 : 20, points, 0));
        }
        CRect box;
        // Measured only after all blocks are in, because the mask has to enclose the whole object.
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* one = new CEmbOne(doc->GetDesignServices(), sew, mask, 1);
        doc->m_ObjList.AddTail(one);
        // The object is put into the lists directly, so it has to be entered in the sewing order
        // as well as in the object list. Stitch data built earlier is then marked stale.
        one->AppendSewOrderElements(doc->m_SewOrderList);
        doc->InvalidateStitchData();
    }
    void SetHoop(int sheet, int rotate = 0) {
        int custom = 0, sheetId = 0, turned = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo hoop{};
        CSize size;
        float overlap = 0.0f;
        // SetSheet takes every setting at once. The present ones are read first and handed back,
        // so only the custom flag, the sheet and the rotation change.
        doc->m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &turned, &size, &partial, &overlap, &bk, &pg);
        doc->m_WrkSheet.SetSheet(0, sheet, hoop, rotate, size.cx, size.cy, partial, overlap, bk, pg);
        doc->InvalidateStitchData();
    }
    // The pages of a job, as its preparation counts them from the stitch data; 0 when the stitch
    // data cannot be built.
    int JobPages() {
        CEmbObj* failed = nullptr;
        if (!doc->BuildHoopStitchData(&failed))
            return 0;
        // The count relies on the stitch data, so the build has to come first.
        return view->CountWorkSheetPages();
    }
    CPrintingViewFrame printFrame;
    CPrintCountingServices services;
    CWindowlessDocServices idle;
};

// A memory context that prints: a page's mapping over a small bitmap.
class PrintPageDC {
public:
    PrintPageDC() {
        dc.CreateCompatibleDC(nullptr);
        m_Bitmap.CreateBitmap(500, 700, 1, 32, nullptr);
        // A new memory context holds a one-pixel monochrome bitmap, so the page bitmap must be
        // selected before the white fill.
        m_pOld = dc.SelectObject(&m_Bitmap);
        dc.FillSolidRect(0, 0, 500, 700, RGB(255, 255, 255));
        // From here on the context reports itself as printing, though it only draws into memory.
        dc.m_bPrinting = TRUE;
    }
    // Members are destroyed in reverse order, so the bitmap goes before the context. It must be
    // deselected here, since GDI does not delete a bitmap that is still selected.
    ~PrintPageDC() { dc.SelectObject(m_pOld); }
    CDC dc;

private:
    CBitmap m_Bitmap;
    CBitmap* m_pOld = nullptr;
};

TEST_F(ViewPrinting, TheJobCountsItsPagesFromTheColours) {
    AddColours(40);
    struct Case {
        int sheet;
        BOOL actual, divide;
        int pages;
    };
    // Hoop 0 (100 x 100): design page and two legend pages; hoop 4 halves its design at actual
    // size; reduced, the design shares the first legend page.
    const Case cases[] = {{0, TRUE, TRUE, 3}, {4, TRUE, TRUE, 4}, {4, TRUE, FALSE, 3}, {4, FALSE, TRUE, 2}};
    // Hoop 4 at actual size gives two design pages and two legend pages, 4 in all. Undivided it
    // gives 1 + 2 = 3. Reduced, the two legend pages suffice, even with dividing switched on.
    for (const Case& c : cases) {
        SetHoop(c.sheet);
        printFrame.settings.bActualSize = c.actual;
        printFrame.settings.bDivide2Pages = c.divide;
        EXPECT_EQ(JobPages(), c.pages) << "hoop " << c.sheet << " actual " << c.actual;
    }
}

TEST_F(ViewPrinting, ADesignWithoutStitchesPrintsOnlyItsImagePage) {
    // The job's preparation stops at the stitch data, before any printer is asked for.
    CPrintInfo work;
    work.m_bPreview = TRUE;
    EXPECT_FALSE(view->OnPreparePrinting(&work));
    // The refusal reaches the user as exactly one message. The list is cleared afterwards so that
    // the next checks start from nothing.
    EXPECT_EQ(printFrame.messages, std::vector<UINT>{654});
    printFrame.messages.clear();
    // The image alone needs no stitches and is one page; with the design box it needs them.
    printFrame.settings.nType = 1;
    CPrintInfo image;
    image.m_bPreview = TRUE;
    view->OnPreparePrinting(&image);
    EXPECT_TRUE(printFrame.messages.empty());
    EXPECT_EQ(image.GetMaxPage(), 1u);
    printFrame.settings.nImageType = 1;
    CPrintInfo boxed;
    boxed.m_bPreview = TRUE;
    EXPECT_FALSE(view->OnPreparePrinting(&boxed));
    EXPECT_EQ(printFrame.messages, std::vector<UINT>{654});
}

TEST_F(ViewPrinting, TheJobStartsAndEndsWithTheWholeDesign) {
    PrintPageDC page;
    CPrintInfo info;
    // Part 2 here and part 1 below are both different from -1, so the -1 read after each call can
    // only have been set by that call.
    doc->m_nCurrentPart = 2;
    view->OnBeginPrinting(&page.dc, &info);
    EXPECT_EQ(doc->m_nCurrentPart, -1);
    doc->m_nCurrentPart = 1;
    view->OnEndPrinting(&page.dc, &info);
    EXPECT_EQ(doc->m_nCurrentPart, -1);
}

TEST_F(ViewPrinting, EveryPagePaintsAndLeavesTheContextAsItWas) {
    AddColours(40);
    printFrame.settings.bTemplateGrid = TRUE;
    printFrame.settings.bAreaBoxAxes = TRUE;
    struct Case {
        int sheet;
        BOOL actual, real;
    };
    for (const Case& c : {Case{4, TRUE, FALSE}, Case{0, TRUE, FALSE}, Case{0, FALSE, FALSE}, Case{12, TRUE, FALSE},
                          Case{12, FALSE, FALSE}, Case{0, TRUE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << "hoop " << c.sheet << " actual " << c.actual << " real " << c.real);
        SetHoop(c.sheet);
        printFrame.settings.bActualSize = c.actual;
        printFrame.settings.bReal = c.real;
        // Hoop and settings must be in place first, because the number of pages depends on them.
        const int pages = JobPages();
        ASSERT_GT(pages, 0);
        for (int n = 1; n <= pages; ++n) {
            // Every page gets a fresh context, so nothing left behind by one page can affect the
            // check of the next.
            PrintPageDC page;
            CPrintInfo info;
            info.m_bPreview = TRUE;
            info.m_nCurPage = UINT(n);
            // Must run before the scale is read and the drawing rectangle is derived from it. With
            // a scale of 0.5 the rectangle would be 950 by 1350.
            view->OnPrepareDC(&page.dc, &info);
            const float scale = view->m_fPrintScale;
            info.m_rectDraw = CRect(0, 0, int(1900 * scale), int(2700 * scale));
            // Recorded after the preparation and before the painting, so the comparisons judge
            // OnPrint alone.
            CPen* pen = page.dc.GetCurrentPen();
            CBrush* brush = page.dc.GetCurrentBrush();
            CFont* font = page.dc.GetCurrentFont();
            const CPoint origin = page.dc.GetWindowOrg();
            view->OnPrint(&page.dc, &info);
            EXPECT_EQ(page.dc.GetCurrentPen(), pen) << "page " << n;
            EXPECT_EQ(page.dc.GetCurrentBrush(), brush) << "page " << n;
            EXPECT_EQ(page.dc.GetCurrentFont(), font) << "page " << n;
            EXPECT_EQ(page.dc.GetWindowOrg(), origin) << "page " << n;
            EXPECT_EQ(view->m_fPrintScale, scale) << "page " << n;
        }
        // Closes the job before the next hoop is set. Both arguments are null, so ending a job
        // must not depend on a context.
        view->OnEndPrinting(nullptr, nullptr);
    }
}

// One image is kept for odd pages and one for even pages, each with the number of the page it
// holds. Page 3 replaces page 1 and leaves page 2 alone, so printing 3 and then 2 again draws
// nothing.
TEST_F(ViewPrinting, RealisticPagesAreRenderedOncePerPageAndParity) {
    AddColours(3);
    printFrame.settings.bReal = TRUE;
    const auto printPage = [&](int n) {
        PrintPageDC page;
        CPrintInfo info;
        info.m_bPreview = TRUE;
        info.m_nCurPage = UINT(n);
        view->OnPrepareDC(&page.dc, &info);
        info.m_rectDraw = CRect(0, 0, 1900, 2700);
        const int before = services.draws;
        view->PrintRealisticDesign(&page.dc, &info, nullptr);
        return services.draws - before;
    };
    ASSERT_TRUE(doc->BuildHoopStitchData(nullptr));
    EXPECT_EQ(printPage(1), 1);
    EXPECT_EQ(view->m_nPrintBitmap1, 1);
    EXPECT_EQ(printPage(2), 1);
    EXPECT_EQ(view->m_nPrintBitmap2, 2);
    EXPECT_EQ(printPage(3), 1);
    EXPECT_EQ(view->m_nPrintBitmap1, 3);
    EXPECT_EQ(view->m_nPrintBitmap2, 2);
    EXPECT_EQ(printPage(3), 0) << "page 3 again is copied from its image";
    EXPECT_EQ(printPage(2), 0);
    // With -1 both images are dropped, the odd one and the even one.
    view->FreePrintBitmapCache(-1);
    EXPECT_EQ(view->m_pPrintDC1, nullptr);
    EXPECT_EQ(view->m_pPrintDC2, nullptr);
}

} // namespace
