// A face composed in the montage (command 5202): a face type, the eyes scrolled and dragged as a
// pair, a part picked in the chooser, the skin colour on the colour page; OK puts the face behind
// the design, and the next montage, after a restart, starts from it.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/attributes/colours/ColorDlgMon.h"
#include "editor/ui/attributes/colours/ColorSelectButton.h"
#include "editor/ui/dialogs/montage/MontageView.h"
#include "editor/ui/dialogs/montage/PtObjProperty.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/ui/commondialogs/ColorDialog.h"
#include "platform/framework/Ids.h"
#include "platform/framework/Styles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstring>
#include <filesystem>
#include <string>

namespace montagesession {

constexpr UINT kMontage = 5202;
constexpr UINT kMontagePage = 1301;
constexpr UINT kColourPage = 1376;
constexpr int kLeftEye = 4, kRightEye = 5, kNose = 8;
// The more-colours button of a colour button's palette.
constexpr int kMoreColours = 102;

void KeepScreen(CEditorSession& s, const std::string& name) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    UiTest::ProcessEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        std::filesystem::create_directories(s.OutputFolder());
        screen->grabWindow(0).save(QString::fromStdString(s.OutputFolder() + "/" + name + ".png"));
    }
}

// The centre of a part in the sheet's client area.
CPoint PartCentre(CPtObjProperty& sheet, int kind) {
    CRect part;
    sheet.WorkingFace().GetPartRect(kind, part);
    return part.CenterPoint() + sheet.PreviewRect().TopLeft();
}

// The colour of the packed picture's pixel (x, y from the top).
COLORREF PixelOf(HGLOBAL dib, int x, int y) {
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, bytes, sizeof header);
    const int row = ((header.biWidth * 24 + 31) / 32) * 4;
    const BYTE* p = bytes + header.biSize + size_t(header.biHeight - 1 - y) * size_t(row) + size_t(x) * 3;
    const COLORREF colour = RGB(p[2], p[1], p[0]);
    GlobalUnlock(dib);
    return colour;
}

class SessionMontage : public EditorSessionTest {};

TEST_F(SessionMontage, AComposedFaceBecomesTheDesignsBackgroundAndTheNextMontagesStart) {
    const COLORREF skin = RGB(250, 200, 160);
    CRect leftBefore, rightBefore, leftAfter, rightAfter;
    int leftNumber = 0, rightNumber = 0, noseNumber = -1, faceType = -1;
    S().Step("Face Montage: second face type, the eyes three parts on and dragged, a nose chosen, a skin colour, OK",
             [&] {
                 S().OnNextDialog([&](CWnd& window) {
                     auto* sheet = dynamic_cast<CPtObjProperty*>(&window);
                     if (!S().Check(sheet != nullptr, "5202 opened no face sheet"))
                         return;
                     CWnd* page = UiTest::ProgramSession::FindDialogBelow(sheet, kMontagePage);
                     if (!S().Check(page != nullptr, "the sheet shows no montage page"))
                         return;
                     sessions::ChooseLine(S(), *page, CMontageDlg::kFaceTypes, 1);
                     sessions::ChooseLine(S(), *page, CMontageDlg::kKinds, kLeftEye);
                     // Three parts on: the part bar's right arrow clicked three times.
                     S().ClickScrollBar(page->GetDlgItem(CMontageDlg::kPartBar), SB_HORZ, SB_LINERIGHT, 3);
                     CMontageObj& face = sheet->WorkingFace();
                     sheet->WorkingFace().GetPartRect(kLeftEye, leftBefore);
                     sheet->WorkingFace().GetPartRect(kRightEye, rightBefore);
                     const CPoint eye = PartCentre(*sheet, kLeftEye);
                     S().Drag(sheet, eye, eye + CPoint(10, 0));
                     face.GetPartRect(kLeftEye, leftAfter);
                     face.GetPartRect(kRightEye, rightAfter);
                     KeepScreen(S(), "montage-eyes");

                     S().OnNextDialog([&](CWnd& dialog) {
                         auto* chooser = dynamic_cast<CMontageView*>(&dialog);
                         if (!S().Check(chooser != nullptr, "the double click opened no chooser"))
                             return;
                         S().Check(chooser->m_kind == kNose, "the chooser is for kind " + std::to_string(chooser->m_kind));
                         // The fifth cell: the second row's second of three.
                         CMultiCell& cells = chooser->Cells();
                         // The grid opens scrolled to the current part; the user scrolls to its top.
                         S().DragScrollThumb(&cells, true, 0);
                         const CSize cell = cells.GetCellRect().Size();
                         S().Click(&cells, CPoint(cell.cx + cell.cx / 2, cell.cy + cell.cy / 2));
                         KeepScreen(S(), "montage-chooser");
                         S().ClickControl(dialog, IDOK);
                     });
                     S().DoubleClick(sheet, PartCentre(*sheet, kNose));

                     sessions::ClickSheetTab(S(), *sheet, 1);
                     CWnd* colours = UiTest::ProgramSession::FindDialogBelow(sheet, kColourPage);
                     if (!S().Check(colours != nullptr, "the sheet shows no colour page"))
                         return;
                     auto* colourPage = dynamic_cast<CColorDlgMon*>(colours);
                     if (S().Check(colourPage != nullptr, "the colour page is not the montage's")) {
                         // The skin's button: its arrow drops the palette down, whose more-colours
                         // button opens the colour dialog, where the colour's numbers are typed.
                         CColorSelectButton& button = colourPage->Button(1);
                         CRect swatch;
                         button.GetClientRect(&swatch);
                         S().Click(&button, CPoint(swatch.right - 5, swatch.CenterPoint().y));
                         S().Check(button.Palette().IsShown() != FALSE, "the skin's arrow shows no palette");
                         S().OnNextDialog([&](CWnd& colourDialog) {
                             S().TypeIntoControl(colourDialog, COLOR_RED, "250");
                             S().TypeIntoControl(colourDialog, COLOR_GREEN, "200");
                             S().TypeIntoControl(colourDialog, COLOR_BLUE, "160");
                             S().ClickControl(colourDialog, IDOK);
                         });
                         S().ClickControl(button.Palette(), kMoreColours);
                     }
                     KeepScreen(S(), "montage-colours");
                     leftNumber = face.m_layout.m_partNo[kLeftEye];
                     rightNumber = face.m_layout.m_partNo[kRightEye];
                     noseNumber = face.m_layout.m_partNo[kNose];
                     faceType = face.m_layout.m_faceType;
                     S().Check(face.BkColor == skin, "the preview's face did not take the skin colour");
                     S().ClickControl(*sheet, IDOK);
                 });
                 S().Command(kMontage);
             });
    EXPECT_EQ(faceType, 1);
    EXPECT_EQ(leftNumber, 52);
    EXPECT_EQ(rightNumber, 52);
    EXPECT_EQ(noseNumber, 4);
    // Ten pixels of the 180-pixel preview, through the 400-unit layout and back.
    EXPECT_NEAR(leftAfter.left - leftBefore.left, 10, 1);
    EXPECT_NEAR(rightAfter.left - rightBefore.left, -10, 1);
    EXPECT_EQ(leftAfter.top, leftBefore.top);

    // The picture behind the design: 390 x 390, skin inside the face, the page colour outside.
    CHoopdeskView* view = S().View();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->m_Image.IsEmpty());
    HGLOBAL dib = nullptr;
    ASSERT_EQ(view->m_Image.CopyToDIB(&dib, 0), 0);
    ASSERT_NE(dib, nullptr);
    {
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
        EXPECT_EQ(header->biWidth, 390);
        EXPECT_EQ(std::abs(header->biHeight), 390);
        GlobalUnlock(dib);
    }
    // A cheek, between the eye, the nose and the mouth.
    const COLORREF cheek = PixelOf(dib, 136, 229);
    EXPECT_EQ(cheek, skin) << std::hex << cheek;
    CPalette* palette = CPalette::FromHandle(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    PALETTEENTRY page{};
    ASSERT_EQ(palette->GetPaletteEntries(7, 1, &page), 1u);
    EXPECT_EQ(PixelOf(dib, 2, 387), RGB(page.peRed, page.peGreen, page.peBlue));
    GlobalFree(dib);
    S().Settle();
    EXPECT_GT(S().CountPixels(view->m_Image.GetPlacedRect(), skin, 8), 200);
    S().SavePicture("montage-in-the-view");

    // The face is kept for the next montage, also after a restart.
    S().Stop();
    ASSERT_TRUE(S().Start());
    CHoopdeskApp* app = S().App();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->ReadProfileText("face", "PartNo").IsEmpty());
    for (int k = 0; k < 13; ++k) {
        CString key;
        key.Format("PartRgn%d", k);
        EXPECT_FALSE(app->ReadProfileText("face", key).IsEmpty()) << k;
    }
    EXPECT_EQ(app->ReadProfileText("face", "BkColor"), CString("250,200,160"));
    int startNose = -1;
    S().Step("Face Montage again, cancelled", [&] {
        S().OnNextDialog([&](CWnd& window) {
            if (auto* sheet = dynamic_cast<CPtObjProperty*>(&window))
                startNose = sheet->WorkingFace().m_layout.m_partNo[kNose];
            S().ClickControl(window, IDCANCEL);
        });
        S().Command(kMontage);
    });
    EXPECT_EQ(startNose, 4);
}

} // namespace montagesession
